/*
 * Checks how server discovery reads each record of the Server.GetInterfaces reply: which id
 * encodings it accepts and which errors it raises for records it cannot use. RawRecord builds a
 * valid eight-value record and lets a case overwrite its leading values or append more. Answer
 * makes that record the only one the server returns, and Connect runs discovery. A failed
 * discovery must leave no child objects and, where checked, no extra live instances.
 */
#include "api/server/physical_interface_description.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "api/base/counted_instance.h"
#include "api/base/exception.h"
#include "api/server/physical_interface.h"
#include "api/server/trellimond_server.h"
#include "rpc/recursive_attribute.h"
#include "tests/support/catch.h"
#include "tests/support/server_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::makeDoubleAttribute;
using Quorvane::RPC::makeIntAttribute;
using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;
using testing_support::RecursiveAttribute;

// A record LIST[otherId, id, ids, type, linkStatus, mac, vendor, product]
// with `values` replacing its values from the front, and `extra` after them.
RecursiveAttribute RawRecord(std::vector<RecursiveAttribute> values, std::vector<RecursiveAttribute> extra = {}) {
  // Defaults: a trunk whose interface ids are INT64[3], a single id, so one interface.
  std::vector<RecursiveAttribute> record = {
      makeInt64Attribute({1}),          makeInt64Attribute({2}),          makeInt64Attribute({3}),
      makeStringAttribute({"trunk"}),   makeStringAttribute({"Online"}),  makeStringAttribute({"00:00:00:00:00:01"}),
      makeStringAttribute({"Vendor"}), makeStringAttribute({"Product"}),
  };
  // Only the first values.size() positions are replaced; the rest keep these defaults.
  for (size_t i = 0; i < values.size(); ++i) record[i] = values[i];
  record.insert(record.end(), extra.begin(), extra.end());
  return makeListAttribute(std::move(record));
}

class PhysicalInterfaceDescriptionTest : public testing_support::ServerFixture {
 protected:
  void Answer(const RecursiveAttribute& record) {
    stand_in_.answer("Server.GetInterfaces", makeListAttribute({record}));
  }
};

TEST_F(PhysicalInterfaceDescriptionTest, RecordWithoutAUsableIdFailsDiscoveryNamingTheCommand) {
  struct Case {
    const char* what;
    RecursiveAttribute record;
  };
  // An INT32 id list holding values fails here, while an empty INT32 list is accepted in the next
  // test.
  const Case cases[] = {
      {"own id INT32", RawRecord({makeInt64Attribute({1}), makeIntAttribute({7})})},
      {"own id LIST", RawRecord({makeInt64Attribute({1}), makeListAttribute({})})},
      {"interface ids DOUBLE", RawRecord({makeInt64Attribute({1}), makeInt64Attribute({2}), makeDoubleAttribute({3})})},
      {"interface ids INT32 with values",
       RawRecord({makeInt64Attribute({1}), makeInt64Attribute({2}), makeIntAttribute({3})})},
  };
  // Taken before the loop: every failed discovery must bring the count back to this value.
  const size_t live = CountedInstance::LiveCountGet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.record);
    const auto error = catchAs<TechnicalError>([&] { Connect(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), "Server.GetInterfaces: reply without a usable remote id");
    // The error's type text names the server's host.
    EXPECT_EQ(error->TypeTextGet(), testing_support::kServerHost);
    EXPECT_TRUE(root_.MetaChildrenGet().empty());
    EXPECT_EQ(CountedInstance::LiveCountGet(), live);
  }
}

TEST_F(PhysicalInterfaceDescriptionTest, AcceptedRecordForms) {
  struct Case {
    const char* what;
    RecursiveAttribute record;
    size_t interfaces;
  };
  // Two text interface ids give two interfaces.
  const Case cases[] = {
      {"text ids", RawRecord({makeStringAttribute({"o"}), makeStringAttribute({"p"}), makeStringAttribute({"x", "y"})}),
       2},
      {"empty id list packed as INT32[]",
       RawRecord({makeInt64Attribute({1}), makeInt64Attribute({2}), makeIntAttribute({})}), 0},
      {"other id of another kind", RawRecord({makeIntAttribute({})}), 1},
      {"values after the eighth", RawRecord({}, {makeIntAttribute({1}), makeStringAttribute({"more"})}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.record);
    TrellimondServer* server = Connect();
    ASSERT_EQ(server->PhysicalInterfacesGet().size(), 1u);
    EXPECT_EQ(server->PhysicalInterfacesGet()[0]->TrellimondInterfaceCountGet(), c.interfaces);
    // Dropping the server lets the next case connect afresh.
    server_.reset();
  }
}

TEST_F(PhysicalInterfaceDescriptionTest, MalformedRecordsFailWithTheReadersErrors) {
  struct Case {
    const char* what;
    RecursiveAttribute record;
    std::function<void(const std::function<void()>&)> expect;
  };
  // Malformed records surface the reader's own standard errors: std::out_of_range for a missing
  // value, std::bad_cast for a value of the wrong kind.
  const auto out_of_range = [](const std::function<void()>& f) { EXPECT_THROW(f(), std::out_of_range); };
  const auto bad_cast = [](const std::function<void()>& f) { EXPECT_THROW(f(), std::bad_cast); };
  std::vector<RecursiveAttribute> seven = {makeInt64Attribute({1}), makeInt64Attribute({2}), makeInt64Attribute({3}),
                                           makeStringAttribute({"usb"}), makeStringAttribute({"Online"}),
                                           makeStringAttribute({"m"}), makeStringAttribute({"v"})};
  // Seven values leave the eighth, the product name, missing.
  const Case cases[] = {
      {"seven values", makeListAttribute(std::move(seven)), out_of_range},
      {"type of another kind", RawRecord({makeInt64Attribute({1}), makeInt64Attribute({2}), makeInt64Attribute({3}),
                                          makeIntAttribute({4})}),
       bad_cast},
      {"empty own id node", RawRecord({makeInt64Attribute({1}), makeInt64Attribute({})}), out_of_range},
      {"record that is no list", makeStringAttribute({"trunk"}), bad_cast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.record);
    c.expect([&] { Connect(); });
    EXPECT_TRUE(root_.MetaChildrenGet().empty());
  }
}

}  // namespace
}  // namespace API
