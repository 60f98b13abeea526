/*
 * Tests HTTPClient's schedule factory against a model server. A subclass exposes ScheduleCreate
 * and a page-request add for the test. The tests check that the create command carries the
 * client's id and that the new schedule is linked to the client both locally and on the server.
 * They also check that destroying the client destroys its schedules first, that unknown schedule
 * types are refused without a command, and that a reply without a usable id adds nothing.
 */
#include "api/tcp/http_client.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/base/exception.h"
#include "api/schedule/schedule_type.h"
#include "api/tcp/http_schedule_request_page.h"
#include "tests/support/catch.h"
#include "tests/support/model_server_fixture.h"

namespace API {
// Declared only, never defined, and used solely as a schedule type the client does not know.
class ForeignSchedule;
}  // namespace API

// Gives the undefined type a type name, so ScheduleType::Of can refer to it.
TRELLIMOND_TYPE_NAME(API::ForeignSchedule, "class API::ForeignSchedule")

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::IdText;
using testing_support::WaitUntil;

// Lets the test reach the client's schedule factory, which only the client's
// own operations use.
class FactoryHTTPClient : public HTTPClient {
 public:
  using HTTPClient::HTTPClient;
  using HTTPClient::ScheduleCreate;
  // Goes through the protected ScheduleAdd, so the test follows the client's own creation path.
  HTTPScheduleRequestPage* AddPageRequest() { return ScheduleAdd<HTTPScheduleRequestPage>(); }
};

using HTTPClientTest = testing_support::ModelServerFixture;

TEST_F(HTTPClientTest, FactoryCreatesPageRequestSchedulesOnTheClient) {
  TrellimondPort* port = NewPort();
  // Resetting the ChildObject destroys the client, so the test controls when destruction happens.
  ChildObject<HTTPClient> holder;
  holder.reset(new FactoryHTTPClient(port));
  auto* client = static_cast<FactoryHTTPClient*>(holder.get());
  // Clears earlier requests so that only the page creation is checked.
  stand_in_.clearRequests();

  HTTPScheduleRequestPage* page = client->AddPageRequest();
  EXPECT_EQ(Arguments("HTTP.Client.CreatePageRequestSchedule"),
            std::vector<std::string>{"LIST[" + IdText(client->getRemoteId()) + "]"});
  EXPECT_EQ(client->ScheduleGet(), std::vector<Schedule*>{page});
  EXPECT_EQ(page->MetaNameGet(), "HTTPRequestPage");
  EXPECT_EQ(page->MetaParentGet(), client);
  EXPECT_EQ(page->InstanceTypeNameGet(), "API::HTTPScheduleRequestPage");
  // The schedule's schedulable object is the client that made it.
  EXPECT_EQ(page->GetSchedulableObject(), client);
  EXPECT_EQ(page->ServerGet(), Server());
  EXPECT_EQ(client->ServerGet(), Server());
  // The server model records the page as a Schedule whose parent is the client.
  ASSERT_TRUE(model_.object(page->getRemoteId()).has_value());
  EXPECT_EQ(model_.object(page->getRemoteId())->kind, "Schedule");
  EXPECT_EQ(model_.object(page->getRemoteId())->parent, client->getRemoteId());

  // The schedules go first, then the client.
  const std::string page_id = "LIST[" + IdText(page->getRemoteId()) + "]";
  const std::string client_id = "LIST[" + IdText(client->getRemoteId()) + "]";
  stand_in_.clearRequests();
  holder.reset();
  ASSERT_TRUE(Received("HTTP.Client.Destroy"));
  EXPECT_EQ(CommandsReceived(), (std::vector<std::string>{"Schedule.Destroy", "HTTP.Client.Destroy"}));
  EXPECT_EQ(Arguments("Schedule.Destroy"), std::vector<std::string>{page_id});
  EXPECT_EQ(Arguments("HTTP.Client.Destroy"), std::vector<std::string>{client_id});
  // The model may still hold the objects when the commands arrive, so the test waits for both
  // lists to empty.
  EXPECT_TRUE(WaitUntil([&] { return model_.objectIds("Schedule").empty() && model_.objectIds("HTTP.Client").empty(); }));
}

TEST_F(HTTPClientTest, FactoryRefusesOtherScheduleTypesWithoutSending) {
  FactoryHTTPClient client(NewPort());
  stand_in_.clearRequests();
  // The factory throws std::runtime_error for an unknown type before it sends anything.
  const auto error = catchAs<std::runtime_error>([&] { client.ScheduleCreate(ScheduleType::Of<ForeignSchedule>()); });
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Invalid schedule type");
  EXPECT_TRUE(stand_in_.requests().empty());
}

TEST_F(HTTPClientTest, ScheduleReplyWithoutAUsableIdAddsNoSchedule) {
  FactoryHTTPClient client(NewPort());
  // An empty integer reply carries no id, so no schedule is added.
  stand_in_.answer("HTTP.Client.CreatePageRequestSchedule", Quorvane::RPC::makeIntAttribute({}));
  const auto error = catchAs<TechnicalError>([&] { client.AddPageRequest(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "HTTP.Client.CreatePageRequestSchedule: reply without a usable remote id");
  EXPECT_TRUE(client.ScheduleGet().empty());
}

}  // namespace
}  // namespace API
