#include "api/tx/stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/base/child_object.h"
#include "api/schedule/schedule_group.h"
#include "api/tcp/http_client.h"
#include "api/tcp/http_schedule_request_page.h"
#include "rpc/remote_id.h"
#include "sim/server_model.h"
#include "sim/stand_in_server.h"
#include "tests/support/model_server_fixture.h"

namespace API {
namespace {

using Quorvane::RPC::RemoteId;
using testing_support::IdText;

// Reaches the client's schedule factory as the client's own operations do.
class SchedulingHTTPClient : public HTTPClient {
 public:
  using HTTPClient::HTTPClient;
  HTTPScheduleRequestPage* AddPageRequest() { return ScheduleAdd<HTTPScheduleRequestPage>(); }
};

// The argument of a group command: the ids packed into one node.
std::string GroupArguments(const std::vector<RemoteId>& ids) {
  return "LIST[" + Quorvane::RPC::describeAttribute(Quorvane::RPC::packRemoteIds(ids)) + "]";
}

// Server A (the fixture's) and server B under one root, each modelled; a port
// on each.
class StreamTest : public testing_support::ModelServerFixture {
 protected:
  StreamTest() {
    model_b_.attach(stand_in_b_);
    server_b_.reset(new TrellimondServer(&root_, testing_support::kServerHost, stand_in_b_.port(),
                                         testing_support::kServerTimeout));
    port_a_ = NewPort();
    port_b_ = server_b_.get()->InterfaceGetByName("trunk-1-1")->PortCreate();
  }
  ~StreamTest() noexcept override {}

  template <class T>
  T* Hold(T* object) {
    held_.emplace_back();
    held_.back().reset(object);
    return object;
  }

  sim::StandInServer stand_in_b_;
  sim::ServerModel model_b_;
  ChildObject<TrellimondServer> server_b_;
  TrellimondPort* port_a_ = nullptr;
  TrellimondPort* port_b_ = nullptr;
  std::vector<ChildObject<AbstractObject>> held_;  // released before the servers
};

TEST_F(StreamTest, GroupSendsOneCommandPerServerWithItsStreamsHttpClientsAndSchedules) {
  Stream* a1 = Hold(new Stream(port_a_));
  Stream* a2 = Hold(new Stream(port_a_));
  auto* client = Hold(new SchedulingHTTPClient(port_a_));
  HTTPScheduleRequestPage* page = client->AddPageRequest();
  Stream* b1 = Hold(new Stream(port_b_));
  ScheduleGroup* group = Hold(new ScheduleGroup(&root_));
  group->MembersAdd(*b1);
  group->MembersAdd(*page);
  group->MembersAdd(*client);
  group->MembersAdd(*a2);
  group->MembersAdd(*a1);
  group->MembersAdd(*a1);

  EXPECT_EQ(group->MembersGet(), (std::vector<AbstractObject*>{client, a1, a2, b1}));
  EXPECT_EQ(group->MembersLengthGet(), 4u) << "schedules are members but not counted";

  group->Prepare();
  EXPECT_EQ(stand_in_.requestsFor("ScheduleGroup.Prepare").size(), 1u);
  EXPECT_EQ(Arguments("ScheduleGroup.Prepare"),
            std::vector<std::string>{GroupArguments(
                {a1->getRemoteId(), a2->getRemoteId(), client->getRemoteId(), page->getRemoteId()})});
  ASSERT_EQ(stand_in_b_.requestsFor("ScheduleGroup.Prepare").size(), 1u);
  EXPECT_EQ(stand_in_b_.requestsFor("ScheduleGroup.Prepare")[0].argumentsText, GroupArguments({b1->getRemoteId()}));
  EXPECT_EQ(model_.object(a1->getRemoteId())->status, sim::ModelObject::Status::Prepared);
  EXPECT_EQ(model_b_.object(b1->getRemoteId())->status, sim::ModelObject::Status::Prepared);

  // Removal by the member's own class and as a group member of any class.
  group->MembersRemove(*a2);
  group->MembersRemove(static_cast<GroupSchedulableObject&>(*client));
  EXPECT_EQ(group->MembersGet(), (std::vector<AbstractObject*>{a1, b1}));
  EXPECT_EQ(group->StatusGet(), ScheduleGroupStatus_Prepared);
  group->Start();
  EXPECT_EQ(Arguments("ScheduleGroup.Start"),
            std::vector<std::string>{GroupArguments({a1->getRemoteId(), page->getRemoteId()})});
}

TEST_F(StreamTest, StreamsLeaveTheirGroupsWhenTheyAreDestroyed) {
  ScheduleGroup* group = Hold(new ScheduleGroup(&root_));
  ChildObject<Stream> stream;
  stream.reset(new Stream(port_a_));
  Stream* kept = Hold(new Stream(port_a_));
  group->MembersAdd(*stream.get());
  group->MembersAdd(*kept);
  stream.reset();
  EXPECT_EQ(group->MembersGet(), std::vector<AbstractObject*>{kept});
  group->Prepare();
  EXPECT_EQ(Arguments("ScheduleGroup.Prepare"), std::vector<std::string>{GroupArguments({kept->getRemoteId()})});
}

}  // namespace
}  // namespace API
