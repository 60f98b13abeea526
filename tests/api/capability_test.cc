/*
 * Tests capability objects built from server capability records holding boolean, integer and
 * string values. It checks their name looked up by id, their description and version, typed value
 * access that fails with a TechnicalError on the wrong type, their printed descriptions and their
 * removal. A fixture owns the objects in a child list under a Sample owner and releases them when
 * each test ends.
 */
#include "api/base/capability.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "api/base/capability_value.h"
#include "api/base/child_object.h"
#include "api/base/counted_instance.h"
#include "api/base/private_exceptions.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_object.h"

namespace API {
namespace {

using Quorvane::Communication::Capability;
using testing_support::catchAs;
using testing_support::LogCapture;
using Text = std::string;

// A port-like owner: it keeps the records, and the capability objects point
// into them.
class CapabilityTest : public testing::Test {
 protected:
  // noexcept: the owner's destructor may throw, the fixture's must not.
  ~CapabilityTest() noexcept override { ReleaseChildren(capabilities_); }

  // Creates an API::Capability under the owner from a record of any value type and keeps it in the
  // fixture's list, which releases it.
  template <class T>
  API::Capability* Make(const Capability<T>& record) {
    return CreateChild<API::Capability>(capabilities_, &owner_, record);
  }

  Sample owner_{nullptr, "Owner"};
  std::vector<ChildObject<API::Capability>> capabilities_;
};

// Checks the error from a wrongly typed value get: a TechnicalError reporting BadCastException
// with the given info and localhost as its type text.
void ExpectBadCast(const std::function<void()>& call, const std::string& info) {
  const auto error = catchAs<TechnicalError>(call);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getPublicName(), "TechnicalError");
  EXPECT_EQ(error->MessageGet(), "BadCastException");
  EXPECT_EQ(error->getInfo(), info);
  EXPECT_EQ(error->TypeTextGet(), "localhost");
}

TEST_F(CapabilityTest, BooleanValue) {
  const Capability<bool> record(1, true, "2.0.0");
  API::Capability* capability = Make(record);
  CapabilityValue* value = capability->ValueGet();

  EXPECT_EQ(capability->NameGet(), "IPv4");
  EXPECT_EQ(capability->CapabilityDescriptionGet(), "True when IPv4 traffic is supported");
  EXPECT_EQ(capability->VersionAddedGet(), "2.0.0");
  EXPECT_EQ(value->TypeGet(), CapabilityValue::Boolean);
  EXPECT_TRUE(value->BooleanGet());
  // A boolean also reads as an integer, with true giving 1, while StringGet fails.
  EXPECT_EQ(value->IntegerGet(), 1);
  ExpectBadCast([&] { value->StringGet(); }, "Capability value is not a string!");
  // Attributes print in byte order, the value prints as a nested child object, and the boolean
  // prints as yes.
  EXPECT_EQ(capability->DescriptionGet(),
            "Capability: {\n"
            "  Description: True when IPv4 traffic is supported\n"
            "  Name: IPv4\n"
            "  Version Added: 2.0.0\n"
            "  Capability.Value: {\n"
            "    Type: Boolean\n"
            "    Value: yes\n"
            "  }\n"
            "}\n");
}

TEST_F(CapabilityTest, FalseBooleanPrintsNoAndCountsZero) {
  const Capability<bool> record(130, false, "2.5.0");
  CapabilityValue* value = Make(record)->ValueGet();
  EXPECT_EQ(value->IntegerGet(), 0);
  // false gives 0 as an integer and prints as no.
  EXPECT_NE(value->DescriptionGet().find("  Value: no\n"), std::string::npos);
}

TEST_F(CapabilityTest, IntegerValue) {
  const Capability<int64_t> record(3, -7, "2.9.0");
  API::Capability* capability = Make(record);
  CapabilityValue* value = capability->ValueGet();

  EXPECT_EQ(capability->NameGet(), "Vlan.Stacking");
  EXPECT_EQ(value->TypeGet(), CapabilityValue::Integer);
  EXPECT_EQ(value->IntegerGet(), -7);
  ExpectBadCast([&] { value->BooleanGet(); }, "Capability value is not a boolean!");
  ExpectBadCast([&] { value->StringGet(); }, "Capability value is not a string!");
  EXPECT_EQ(value->DescriptionGet(),
            "Capability.Value: {\n"
            "  Type: Integer\n"
            "  Value: -7\n"
            "}\n");
}

TEST_F(CapabilityTest, StringValue) {
  const Capability<std::string> record(160, "live", "2.17.0");
  CapabilityValue* value = Make(record)->ValueGet();

  // 2 is the String type, as the CapabilityValueType cases below show.
  EXPECT_EQ(value->TypeGet(), 2);
  EXPECT_EQ(value->StringGet(), "live");
  ExpectBadCast([&] { value->BooleanGet(); }, "Capability value is not a boolean!");
  ExpectBadCast([&] { value->IntegerGet(); }, "Capability value is not an integer!");
  EXPECT_EQ(value->DescriptionGet(),
            "Capability.Value: {\n"
            "  Type: String\n"
            "  Value: live\n"
            "}\n");
}

TEST_F(CapabilityTest, NameComesFromTheStartUpTableOrIsUnknown) {
  struct Case {
    int32_t id;
    const char* name;
  };
  // Ids 0 and 104 have names in the table, while 105 and 999 fall outside it and give UNKNOWN, in
  // capitals unlike id 0's Unknown.
  const Case cases[] = {{0, "Unknown"}, {104, "Rx.Latency.Distribution.OverTime"}, {105, "UNKNOWN"}, {999, "UNKNOWN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const Capability<bool> record(c.id, true, "2.0.0");
    EXPECT_EQ(Make(record)->NameGet(), c.name);
  }
}

TEST_F(CapabilityTest, DescriptionIsTheRecordsOwnText) {
  // This record carries its own description text. Setting id 2 afterwards shows that the text
  // comes from the record, not from a lookup by id.
  Capability<bool> record(std::string("Told by the server"), "3.1.4");
  record.id = 2;
  EXPECT_EQ(Make(record)->CapabilityDescriptionGet(), "Told by the server");
}

TEST_F(CapabilityTest, RemovalFinalisesTheCapabilityAndThenItsValue) {
  const Capability<int64_t> record(3, 4, "2.0.0");
  API::Capability* capability = Make(record);
  // The live count with both the capability and its value present, so the check after removal can
  // show both were ended.
  const size_t live_with_capability = CountedInstance::LiveCountGet();
  LogCapture log(0);

  // Removal finalises the capability before its value, as the log order shows. It drops two live
  // instances and leaves the owner with no children.
  RemoveChild(capabilities_, capability);
  EXPECT_EQ(log.texts(0, "Finalizing "),
            (std::vector<std::string>{"Finalizing API::ChildObject<class API::Capability>",
                                      "Finalizing API::ChildObject<class API::CapabilityValue>"}));
  EXPECT_EQ(CountedInstance::LiveCountGet(), live_with_capability - 2);
  EXPECT_TRUE(owner_.MetaChildrenGet().empty());
}

// Exposes the finalise step, to look at the capability after it.
class FinalizedCapability : public API::Capability {
 public:
  using API::Capability::Capability;
  // Finalize is protected, so this subclass exposes it for a capability that is not held in any
  // list.
  void FinalizeNow() { Finalize(); }
};

TEST(CapabilityValueGet, ReleasedValueNamesTheValueType) {
  const Capability<bool> record(1, true, "2.0.0");
  FinalizedCapability capability(nullptr, record);
  capability.FinalizeNow();
  // After finalising, the value is gone, and ValueGet throws a runtime_error naming the value
  // type.
  const auto error = catchAs<std::runtime_error>([&] { capability.ValueGet(); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "API::CapabilityValue: value not set.");
}

TEST(CapabilityValueType, PrintsItsNameOrTheNumber) {
  struct Case {
    int type;
    const char* text;
  };
  const Case cases[] = {{0, "Boolean"}, {1, "Integer"}, {2, "String"}, {7, "Unknown capability value type 7"}};
  for (const Case& c : cases) {
    std::ostringstream text;
    // Casting a plain int lets the test reach the unnamed value 7, which prints with its number.
    text << static_cast<CapabilityValue::Type>(c.type);
    EXPECT_EQ(text.str(), c.text);
  }
}

}  // namespace
}  // namespace API
