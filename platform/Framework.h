// Every public header of the framework, for code that uses much of it.
#pragma once
#include "platform/Geometry.h"
#include "platform/HandleMap.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Exceptions.h"
#include "platform/Module.h"
#include "platform/Time.h"
#include "platform/File.h"
#include "platform/Archive.h"
#include "platform/Collections.h"
#include "platform/Gdi.h"
#include "platform/Dc.h"
