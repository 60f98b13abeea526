/*
 * Checks that QualifiedTypeName drops the leading word, "class" or "enum", from the names
 * registered with TRELLIMOND_TYPE_NAME.
 */
#include "api/base/type_name.h"

#include <gtest/gtest.h>

namespace API {
class Sample;
enum class SampleKind : int;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::Sample, "class API::Sample")
TRELLIMOND_TYPE_NAME(API::SampleKind, "enum API::SampleKind")

namespace {

TEST(TypeName, QualifiedNameDropsTheFirstWord) {
  EXPECT_EQ(API::Detail::QualifiedTypeName<API::Sample>(), "API::Sample");
  EXPECT_EQ(API::Detail::QualifiedTypeName<API::SampleKind>(), "API::SampleKind");
}

}  // namespace
