// Precompiled for every C++ file of the product's libraries and programs: the system and
// standard headers that nearly every file includes. The project's own headers stay out, so
// that a change to one of them rebuilds only the files that include it.
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
