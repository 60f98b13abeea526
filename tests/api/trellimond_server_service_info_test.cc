/*
 * Checks TrellimondServerServiceInfo, which answers descriptive texts about the connected server.
 * Each test scripts replies with AnswerText or a handler, connects through ServerFixture, then
 * counts requests to show which getters cache their answer and which ask again. Type and series
 * come from Server.GetServiceType and Server.GetSeries when the server answers both. Otherwise
 * they come from splitting the Server.GetType text at its first blank. The machine and service ids
 * fall back on the connection address when the server does not supply them.
 */
#include "api/server/trellimond_server_service_info.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/server/trellimond_server.h"
#include "rpc/client.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"
#include "tests/support/server_fixture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::kServerHost;
using testing_support::LogCapture;
using testing_support::makeStringAttribute;
using Strings = std::vector<std::string>;

class ServiceInfoTest : public testing_support::ServerFixture {
 protected:
  // Every test starts from a server that reports no interfaces.
  ServiceInfoTest() { Report({}); }

  TrellimondServerServiceInfo* Info() { return server_.get()->ServiceInfoGet(); }
  // Makes the server answer the command with a one-element string attribute holding the text.
  void AnswerText(const std::string& command, const std::string& text) {
    stand_in_.answer(command, makeStringAttribute({text}));
  }
  size_t Sent(const std::string& command) const { return stand_in_.requestsFor(command).size(); }
};

TEST_F(ServiceInfoTest, TypeStringSplitsAtTheFirstBlank) {
  struct Case {
    std::string reply;
    std::string type;
    std::string series;
    Strings records;
    size_t requests;  // "Server.GetType" for TypeGet and then SeriesGet
  };
  // The split happens at the first blank only and keeps the rest verbatim, trailing blanks
  // included. Blanks with nothing after them give series UNKNOWN and one log record. No blank at
  // all uses the whole text as both type and series.
  const Case cases[] = {
      {"ServerX 2500 series", "ServerX", "2500 series", {}, 1},
      {"ServerX   long  series ", "ServerX", "long  series ", {}, 1},
      {"ServerX  ", "ServerX", "UNKNOWN", {"Server series unavailable in type string 'ServerX  '"}, 1},
      {"ServerX", "ServerX", "ServerX", {"Unable to parse Server type and series 'ServerX'"}, 1},
      // The empty texts are cached by the getters, but the record's series is
      // still empty, so SeriesGet asks once more.
      {"", "", "", {"Unable to parse Server type and series ''", "Unable to parse Server type and series ''"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.reply + "'");
    AnswerText("Server.GetType", c.reply);
    // Each round reconnects, so the caches start empty; the reset at the end of the round drops
    // the previous server.
    Connect();
    LogCapture log;
    // Cleared after Connect, so the counts exclude the constructor's requests.
    stand_in_.clearRequests();

    EXPECT_EQ(Info()->TypeGet(), c.type);
    EXPECT_EQ(Info()->SeriesGet(), c.series);
    EXPECT_EQ(Info()->TypeGet(), c.type);
    EXPECT_EQ(Info()->SeriesGet(), c.series);
    // The repeat calls come from the cache: one Server.GetType answer serves both getters.
    EXPECT_EQ(Sent("Server.GetType"), c.requests);
    EXPECT_EQ(stand_in_.requests().size(), c.requests);
    EXPECT_EQ(log.texts(2), c.records);
    server_.reset();
  }
}

TEST_F(ServiceInfoTest, ServiceTypeAndSeriesAreAskedOnlyWhenTheServerHasBoth) {
  AnswerText("Server.GetType", "Parsed 9100");
  AnswerText("Server.GetServiceType", "Direct");
  Connect();
  EXPECT_EQ(Info()->TypeGet(), "Parsed") << "without Server.GetSeries the type string is parsed";
  // Server.GetServiceType is not asked while Server.GetSeries has no answer.
  EXPECT_EQ(Sent("Server.GetServiceType"), 0u);
  server_.reset();

  // The Server.GetServiceType answer from the first round still stands, so the server now answers
  // both commands.
  AnswerText("Server.GetSeries", "2100");
  Connect();
  stand_in_.clearRequests();
  EXPECT_EQ(Info()->TypeGet(), "Direct");
  EXPECT_EQ(Info()->SeriesGet(), "2100");
  // Exactly the GetServiceType and GetSeries requests, one each, with Server.GetType skipped.
  EXPECT_EQ(stand_in_.requests().size(), 2u);
  EXPECT_EQ(Sent("Server.GetType"), 0u);
  EXPECT_EQ(stand_in_.requestsFor("Server.GetSeries").at(0).argumentsText, "LIST[]");
}

TEST_F(ServiceInfoTest, IdentifiersFallBackOnTheConnectionAddress) {
  AnswerText("Server.GetType", "ServerX 2500");
  Connect();
  // Without Server.GetMachineId the machine id is the connection address. The service id joins the
  // parsed type and that address with a colon.
  EXPECT_EQ(Info()->MachineIDGet(), Info()->ConnectionIPAddressGet());
  EXPECT_EQ(Info()->ServiceIDGet(), "ServerX:127.0.0.1");
  server_.reset();

  AnswerText("Server.GetMachineId", "machine-7");
  AnswerText("Server.GetServiceID", "service-7");
  Connect();
  EXPECT_EQ(Info()->MachineIDGet(), "machine-7");
  EXPECT_EQ(Info()->ServiceIDGet(), "service-7");
  // Requests are not cleared between the two servers, so the single Server.GetType request is the
  // first server's fallback.
  EXPECT_EQ(Sent("Server.GetType"), 1u) << "only the first server asked for its type";
}

TEST_F(ServiceInfoTest, TextsAreAskedOnceAndAFailedFetchIsAskedAgain) {
  std::atomic<bool> fail{true};  // read on the stand-in's thread
  stand_in_.handle("Server.GetVersion", [&fail](const sim::Request&, sim::Reply& reply) {
    if (fail) {
      reply.error({"TechnicalError"}, "not yet");
    } else {
      reply.value(makeStringAttribute({"2.21.3"}));
    }
  });
  Connect();

  // A remote failure is not cached: the error passes through with the host as its type text, and
  // the next call asks again.
  const auto error = catchAs<TechnicalError>([&] { Info()->VersionGet(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->TypeTextGet(), kServerHost);
  fail = false;
  EXPECT_EQ(Info()->VersionGet(), "2.21.3");
  EXPECT_EQ(Info()->VersionGet(), "2.21.3");
  // Two requests: the failed one and the first success; the last call is served from the cache.
  EXPECT_EQ(Sent("Server.GetVersion"), 2u);
}

TEST_F(ServiceInfoTest, DescriptionPrintsTheTextsAndHowTheServerWasReached) {
  AnswerText("Server.GetType", "ServerX 2500");
  AnswerText("Server.GetVersion", "2.21.3");
  Connect();
  const std::string port = std::to_string(stand_in_.port());
  const Strings lines = {"Type: ServerX\n",          "Series: 2500\n",
                         "Version: 2.21.3\n",        "MachineID: 127.0.0.1\n",
                         "ServiceID: ServerX:127.0.0.1\n", "Management.IPAddress: 127.0.0.1\n",
                         "Connection.Host: 127.0.0.1\n",   "Connection.IPAddress: 127.0.0.1\n",
                         "Connection.PortNumber: " + port + "\n"};
  // Two rounds show that DescriptionGet reuses the cached texts; the connection fields come from
  // local state.
  for (int round = 0; round < 2; ++round) {
    const std::string description = Info()->DescriptionGet();
    for (const std::string& line : lines) EXPECT_NE(description.find(line), std::string::npos) << line << description;
  }
  EXPECT_EQ(Sent("Server.GetType"), 1u);
  EXPECT_EQ(Sent("Server.GetVersion"), 1u);
}

TEST_F(ServiceInfoTest, ConnectionAddressIsTheHostsFirstIpv4AddressOrTheHostItself) {
  struct Case {
    std::string host;
    std::string address;
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1"},
      {"localhost", "127.0.0.1"},  // from the hosts file
      // Refused by the resolver itself (blanks), so no query leaves the
      // machine.
      {"no such host", "no such host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    // The client always connects to kServerHost; only the host text given to the server differs,
    // and the connection fields below depend on it.
    auto client = std::make_unique<Quorvane::RPC::Client>(kServerHost, stand_in_.port(), 5);
    server_.reset(new TrellimondServer(&root_, c.host, std::move(client)));
    EXPECT_EQ(Info()->ConnectionHostGet(), c.host);
    EXPECT_EQ(Info()->ConnectionIPAddressGet(), c.address);
    // The management address is a one-element list holding the resolved connection address.
    EXPECT_EQ(Info()->ManagementIPAddressGet(), Strings{c.address});
    EXPECT_EQ(Info()->ConnectionPortNumberGet(), stand_in_.port());
    server_.reset();
  }
}

}  // namespace
}  // namespace API
