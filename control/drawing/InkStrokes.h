// Every stroke class, one per pen look.
#pragma once
#include "control/drawing/DotLineStroke.h"
#include "control/drawing/GraphPenStroke.h"
#include "control/drawing/PencilStroke.h"
#include "control/drawing/ScrubbingBrushStroke.h"
#include "control/drawing/SpeedPenStroke.h"
#include "control/drawing/StraightLineStroke.h"
#include "control/drawing/ThreeColorStroke.h"
#include "control/drawing/TransparentPenStroke.h"
