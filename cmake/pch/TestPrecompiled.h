// Precompiled for every test program: the product's system headers and GoogleTest.
#include "Precompiled.h"
#include <gtest/gtest.h>
