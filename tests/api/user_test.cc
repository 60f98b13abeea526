/*
 * Tests the User objects built from a Server.GetUsers reply, which pairs a list of interface ids
 * with a list of name lists. Each name becomes a User under the interface whose id it is paired
 * with. ServerFixture's stand_in_ plays the server, and Report sets up the interfaces that Connect
 * will find. Every UsersGet call destroys the previous Users before it reads the new reply, so
 * they are gone even when the reply is malformed.
 */
#include "api/server/user.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/counted_instance.h"
#include "api/server/trellimond_interface.h"
#include "api/server/trellimond_server.h"
#include "tests/support/catch.h"
#include "tests/support/server_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeInt64Attribute;
using testing_support::makeListAttribute;
using testing_support::makeStringAttribute;
using testing_support::RecursiveAttribute;

// The live User objects.
size_t LiveUsers(const MetaData& root) {
  // Walks the whole MetaData tree from root, so a User still attached anywhere is counted.
  size_t count = dynamic_cast<const User*>(&root) != nullptr ? 1 : 0;
  for (const MetaData* child : root.MetaChildrenGet()) count += LiveUsers(*child);
  return count;
}

class UserTest : public testing_support::ServerFixture {
 protected:
  // Interfaces with the ids 5 (nontrunk-1) and 7 (usb-1).
  UserTest() {
    Report({{"nontrunk", "00:00:00:00:00:01", makeInt64Attribute({5})},
            {"usb", "00:00:00:00:00:02", makeInt64Attribute({7})}});
  }
  void AnswerUsers(RecursiveAttribute ids, std::vector<RecursiveAttribute> names) {
    // The i-th name list belongs to the i-th id in ids.
    stand_in_.answer("Server.GetUsers", makeListAttribute({std::move(ids), makeListAttribute(std::move(names))}));
  }
};

TEST_F(UserTest, UsersBelongToTheInterfaceOfTheirId) {
  // Ids 7 and 5 come back ordered 5 then 7, so the users are a, b, c, each a child of its
  // interface.
  AnswerUsers(makeInt64Attribute({7, 5}), {makeStringAttribute({"c"}), makeStringAttribute({"a", "b"})});
  TrellimondServer* server = Connect();
  TrellimondInterface* five = server->InterfaceGetByName("nontrunk-1");
  TrellimondInterface* seven = server->InterfaceGetByName("usb-1");

  const std::vector<User*> users = server->UsersGet();

  ASSERT_EQ(users.size(), 3u);
  const std::vector<std::pair<std::string, TrellimondInterface*>> expected = {{"a", five}, {"b", five}, {"c", seven}};
  for (size_t i = 0; i < users.size(); ++i) {
    EXPECT_EQ(users[i]->NameGet(), expected[i].first);
    EXPECT_EQ(users[i]->InterfaceGet(), expected[i].second);
    EXPECT_EQ(users[i]->MetaParentGet(), expected[i].second);
  }
  // Server.GetUsers is sent with an empty argument list.
  EXPECT_EQ(stand_in_.requestsFor("Server.GetUsers").at(0).argumentsText, "LIST[]");
  EXPECT_NE(users[0]->DescriptionGet().find("Name: a\n"), std::string::npos);
  EXPECT_NE(five->DescriptionGet().find("User"), std::string::npos) << "users are listed under their interface";
}

TEST_F(UserTest, EachCallReplacesTheUsersOfTheLast) {
  AnswerUsers(makeInt64Attribute({5}), {makeStringAttribute({"a", "b"})});
  TrellimondServer* server = Connect();
  ASSERT_EQ(server->UsersGet().size(), 2u);

  AnswerUsers(makeInt64Attribute({7}), {makeStringAttribute({"z"})});
  const std::vector<User*> second = server->UsersGet();

  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->NameGet(), "z");
  // Only "z" remains alive; the two earlier users were destroyed.
  EXPECT_EQ(LiveUsers(root_), 1u);
}

TEST_F(UserTest, IdsOfUnknownInterfacesAreSkippedAndTextIdsWork) {
  // Replaces the interfaces with one whose id is the text "if-7"; "if-9" matches no interface, so
  // "ghost" is skipped.
  Report({{"usb", "00:00:00:00:00:02", makeStringAttribute({"if-7"})}});
  AnswerUsers(makeStringAttribute({"if-9", "if-7"}), {makeStringAttribute({"ghost"}), makeStringAttribute({"c"})});
  TrellimondServer* server = Connect();

  const std::vector<User*> users = server->UsersGet();

  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0]->NameGet(), "c");
}

TEST_F(UserTest, MalformedRepliesFailAfterTheOldUsersAreGone) {
  AnswerUsers(makeInt64Attribute({5}), {makeStringAttribute({"a"})});
  TrellimondServer* server = Connect();
  ASSERT_EQ(server->UsersGet().size(), 1u);

  // Two ids against one name list make the reply malformed.
  AnswerUsers(makeInt64Attribute({5, 7}), {makeStringAttribute({"a", "b"})});
  const auto error = catchAs<std::runtime_error>([&] { server->UsersGet(); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Deserialization failed for std::map: number of keys != number of values.");
  EXPECT_EQ(LiveUsers(root_), 0u);

  // A reply that carries ids but no name-list element throws std::out_of_range.
  stand_in_.answer("Server.GetUsers", makeListAttribute({makeInt64Attribute({5})}));
  EXPECT_THROW(server->UsersGet(), std::out_of_range);
}

}  // namespace
}  // namespace API
