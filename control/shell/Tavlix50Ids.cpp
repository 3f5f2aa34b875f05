// The GUIDs that widl's header of Tavlix50.idl declares, defined once for every binary that
// links the control_ids library.
#include <initguid.h>

#include "Tavlix50Idl.h"
