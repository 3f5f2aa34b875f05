// The shape tests' environment: the shape families registered with the load factory once
// for the whole test program, as the control's set-up registers them.
#include <gtest/gtest.h>

#include "control/drawing/BoardFactory.h"
#include "control/shapes/GalleryPages.h"

namespace {

class ShapeEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallShapeClasses(); }
    void TearDown() override { RemoveShapeFamilies(); }
};

[[maybe_unused]] auto* g_environment = ::testing::AddGlobalTestEnvironment(new ShapeEnvironment);

}  // namespace
