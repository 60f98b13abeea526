/*
 * Checks a PPPProtocol created under a PPPoE client on an Ethernet port. It covers adding
 * authentication and network control protocols, and how PAP and CHAP credentials reach the server
 * and roll back when refused. It also checks that secrets are masked in descriptions and logs,
 * that each network control operation is exactly one command on the PPP object, and what removing
 * the client finalizes. The fixture records every request that stand_in_ receives, and tests read
 * them back through CommandsReceived and Arguments. Answer prepares replies, Refuse prepares
 * errors, and expected arguments are texts built by On and OnPpp.
 */
#include "api/layers/ppp_protocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/base/exception.h"
#include "api/layers/chap_protocol.h"
#include "api/layers/ipv4cp_protocol.h"
#include "api/layers/ipv6cp_protocol.h"
#include "api/layers/pap_protocol.h"
#include "api/layers/pppoe_client.h"
#include "tests/support/catch.h"
#include "tests/support/layer_fixture.h"
#include "tests/support/log_capture.h"

namespace API {
namespace {

using testing_support::catchAs;
using testing_support::makeStringAttribute;

class PPPProtocolTest : public testing_support::LayerFixture {
 protected:
  // ppp_ is set in the constructor, so every test starts with a fresh client whose creation
  // requests are already cleared.
  PPPProtocolTest() : ppp_(Ppp()) {}

  PPPProtocol* Ppp() {
    PPPProtocol* ppp = EthernetPort()->Layer25PPPoEAdd()->PppGet();
    stand_in_.clearRequests();
    return ppp;
  }
  // "LIST[<PPP id>, STRING[...]...]" for the texts.
  std::string OnPpp(const std::vector<std::string>& texts) const {
    std::string rest;
    // Texts are joined with ", ". With no texts the rest stays empty, which is what argumentless
    // commands carry after the PPP id.
    for (const std::string& text : texts) rest += (rest.empty() ? "" : ", ") + ("STRING[\"" + text + "\"]");
    return On(*ppp_, rest);
  }
  // Arguments of every PAP configuration request, refused ones included.
  std::vector<std::string> PapConfigs() const { return Arguments("PPP.PAP.SetConfig"); }

  PPPProtocol* ppp_;
};

TEST_F(PPPProtocolTest, ProtocolsAreAddedWithoutCommandsAndListedInOrder) {
  PAPProtocol* pap1 = ppp_->AuthProtocolPapAdd();
  PAPProtocol* pap2 = ppp_->AuthProtocolPapAdd();
  CHAPProtocol* chap = ppp_->AuthProtocolChapAdd();
  IPv4CPProtocol* ipcp = ppp_->NcpIpcpAdd();
  IPv6CPProtocol* ipv6cp = ppp_->NcpIpv6cpAdd();
  EXPECT_EQ(ppp_->AuthProtocolPapGet(), (std::vector<PAPProtocol*>{pap1, pap2}));
  EXPECT_EQ(ppp_->AuthProtocolChapGet(), std::vector<CHAPProtocol*>{chap});
  EXPECT_EQ(ppp_->NcpIpcpGet(), std::vector<IPv4CPProtocol*>{ipcp});
  EXPECT_EQ(ppp_->NcpIpv6cpGet(), std::vector<IPv6CPProtocol*>{ipv6cp});
  EXPECT_EQ(pap1->GetPPPProtocol(), ppp_);
  EXPECT_EQ(chap->GetPPPProtocol(), ppp_);
  // Each protocol is a child of the PPP object, named after its protocol.
  const std::vector<std::pair<const AbstractObject*, const char*>> names = {
      {pap1, "PAP"}, {chap, "CHAP"}, {ipcp, "IPv4CP"}, {ipv6cp, "IPv6CP"}};
  for (const auto& [object, name] : names) {
    EXPECT_EQ(object->MetaNameGet(), name);
    EXPECT_EQ(object->MetaParentGet(), ppp_);
  }
  // Adding protocols only builds local children; nothing is sent to the server.
  EXPECT_TRUE(CommandsReceived().empty());
}

TEST_F(PPPProtocolTest, PapSendsThePairOnlyOnceBothAreSet) {
  PAPProtocol* pap = ppp_->AuthProtocolPapAdd();
  EXPECT_EQ(pap->PeerIDGet(), "");
  EXPECT_EQ(pap->PasswordGet(), "");
  // A PeerID alone leaves the pair incomplete, so nothing is sent. Once both setters have run,
  // every further set sends the whole pair, even with an empty password.
  pap->PeerIDSet("alice");
  EXPECT_TRUE(PapConfigs().empty());
  EXPECT_EQ(pap->PeerIDGet(), "alice");
  pap->PasswordSet("pw1");
  pap->PeerIDSet("bob");
  pap->PasswordSet("");
  EXPECT_EQ(PapConfigs(), (std::vector<std::string>{OnPpp({"alice", "pw1"}), OnPpp({"bob", "pw1"}),
                                                    OnPpp({"bob", ""})}));

  // The second PAP object keeps its own values. Its password alone sends nothing, and its
  // completed pair goes to the same PPP object as the first one's.
  PAPProtocol* other = ppp_->AuthProtocolPapAdd();  // the same remote PPP object
  other->PasswordSet("pw2");
  EXPECT_EQ(PapConfigs().size(), 3u);
  other->PeerIDSet("carol");
  EXPECT_EQ(PapConfigs().back(), OnPpp({"carol", "pw2"}));
}

TEST_F(PPPProtocolTest, ARefusedPapConfigurationRestoresThePreviousValues) {
  PAPProtocol* pap = ppp_->AuthProtocolPapAdd();
  pap->PeerIDSet("alice");
  // The refusal surfaces from the setter as ConfigError.
  Refuse("PPP.PAP.SetConfig", {"DomainError", "ConfigError", "InvalidConfig"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { pap->PasswordSet("pw1"); }));
  EXPECT_EQ(pap->PasswordGet(), "") << "the password is unset again";
  EXPECT_EQ(pap->PeerIDGet(), "alice");
  // Done lifts the refusal. Because the refused set undid the password, setting the PeerID sends
  // nothing, and the single recorded request is the refused one.
  Done("PPP.PAP.SetConfig");
  pap->PeerIDSet("bob");
  EXPECT_EQ(PapConfigs().size(), 1u) << "the pair is incomplete again: nothing sent";

  pap->PasswordSet("pw1");
  // With a complete pair, a refused change to either half keeps both previous values.
  Refuse("PPP.PAP.SetConfig", {"DomainError", "ConfigError", "InvalidConfig"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { pap->PeerIDSet("mallory"); }));
  EXPECT_TRUE(catchAs<ConfigError>([&] { pap->PasswordSet("pw2"); }));
  EXPECT_EQ(pap->PeerIDGet(), "bob");
  EXPECT_EQ(pap->PasswordGet(), "pw1");
}

TEST_F(PPPProtocolTest, ChapKeepsTheSecretOnceTheServerAcceptedIt) {
  CHAPProtocol* chap = ppp_->AuthProtocolChapAdd();
  EXPECT_EQ(chap->SecretGet(), "");
  // An empty secret is sent like any other. A refused secret leaves the last accepted one in
  // place.
  chap->SecretSet("");
  chap->SecretSet("s3cret");
  EXPECT_EQ(Arguments("PPP.CHAP.SetSecret"), (std::vector<std::string>{OnPpp({""}), OnPpp({"s3cret"})}));
  EXPECT_EQ(chap->SecretGet(), "s3cret");
  Refuse("PPP.CHAP.SetSecret", {"DomainError", "ConfigError", "InvalidConfig"});
  EXPECT_TRUE(catchAs<ConfigError>([&] { chap->SecretSet("other"); }));
  EXPECT_EQ(chap->SecretGet(), "s3cret");
}

TEST_F(PPPProtocolTest, SecretsNeverAppearInDescriptionsOrLogRecords) {
  // The capture, made with 0, collects the records searched for secrets below.
  testing_support::LogCapture log(0);
  PAPProtocol* pap = ppp_->AuthProtocolPapAdd();
  CHAPProtocol* chap = ppp_->AuthProtocolChapAdd();
  // Empty values show as "(empty)", and set ones as eight asterisks whatever their length.
  EXPECT_EQ(pap->DescriptionGet(), "PAP: {\n  Password: (empty)\n  PeerID: (empty)\n}\n");
  EXPECT_EQ(chap->DescriptionGet(), "CHAP: {\n  Secret: (empty)\n}\n");
  pap->PeerIDSet("alice");
  pap->PasswordSet("pap-password");
  chap->SecretSet("chap-secret");
  // The refused password must neither leak through the error path nor replace the stored one.
  Refuse("PPP.PAP.SetConfig", {"DomainError", "ConfigError", "InvalidConfig"}, "no");
  EXPECT_TRUE(catchAs<ConfigError>([&] { pap->PasswordSet("refused-password"); }));
  EXPECT_EQ(pap->DescriptionGet(), "PAP: {\n  Password: ********\n  PeerID: alice\n}\n");
  EXPECT_EQ(chap->DescriptionGet(), "CHAP: {\n  Secret: ********\n}\n");
  // The port's description includes this PPP subtree, so the mask must hold there too.
  const std::string whole = ppp_->PortGet()->DescriptionGet();
  EXPECT_NE(whole.find("Password: ********"), std::string::npos);
  for (const char* secret : {"pap-password", "chap-secret", "refused-password"}) {
    EXPECT_EQ(whole.find(secret), std::string::npos) << secret;
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
  }
  EXPECT_EQ(pap->PasswordGet(), "pap-password") << "the getters still return them";
  EXPECT_EQ(chap->SecretGet(), "chap-secret");
}

// One operation of a network control protocol: one command on the PPP
// object, with the text it carries.
struct NcpCall {
  const char* command;
  const char* argument;  // the text sent, or null
  // Returns the getter's reply, or an empty string through the comma operator for operations
  // without one.
  std::function<std::string(IPv4CPProtocol&, IPv6CPProtocol&)> call;
};

TEST_F(PPPProtocolTest, EachNetworkControlOperationIsOneCommandOnThePPPObject) {
  IPv4CPProtocol* ipcp = ppp_->NcpIpcpAdd();
  IPv6CPProtocol* ipv6cp = ppp_->NcpIpv6cpAdd();
  const NcpCall calls[] = {
      {"PPP.IPv4CP.GetLocalIPAddress", nullptr, [](IPv4CPProtocol& p, IPv6CPProtocol&) { return p.IpAddressGet(); }},
      {"PPP.IPv4CP.GetRemoteIPAddress", nullptr,
       [](IPv4CPProtocol& p, IPv6CPProtocol&) { return p.IpAddressRemoteGet(); }},
      {"PPP.IPv4CP.SetLocalIPAddress", "not an address",
       [](IPv4CPProtocol& p, IPv6CPProtocol&) { return p.IpAddressSet("not an address"), std::string(); }},
      {"PPP.IPv4CP.SetLocalIPAddressPeerProvided", nullptr,
       [](IPv4CPProtocol& p, IPv6CPProtocol&) { return p.IpAddressPeerProvided(), std::string(); }},
      {"PPP.IPv4CP.Open", nullptr, [](IPv4CPProtocol& p, IPv6CPProtocol&) { return p.Open(), std::string(); }},
      {"PPP.IPv4CP.Close", nullptr, [](IPv4CPProtocol& p, IPv6CPProtocol&) { return p.Close(), std::string(); }},
      {"PPP.IPv6CP.GetLocalInterfaceId", nullptr,
       [](IPv4CPProtocol&, IPv6CPProtocol& p) { return p.InterfaceIdentifierGet(); }},
      {"PPP.IPv6CP.GetRemoteInterfaceId", nullptr,
       [](IPv4CPProtocol&, IPv6CPProtocol& p) { return p.InterfaceIdentifierRemoteGet(); }},
      {"PPP.IPv6CP.Open", nullptr, [](IPv4CPProtocol&, IPv6CPProtocol& p) { return p.Open(), std::string(); }},
      {"PPP.IPv6CP.Close", nullptr, [](IPv4CPProtocol&, IPv6CPProtocol& p) { return p.Close(), std::string(); }},
  };
  for (const NcpCall& c : calls) {
    SCOPED_TRACE(c.command);
    // Getters are told apart by ".Get" in the command name, and only they get a prepared reply.
    const bool getter = std::string(c.command).find(".Get") != std::string::npos;
    if (getter) Answer(c.command, makeStringAttribute({std::string("reply of ") + c.command}));
    // Cleared right before the call so CommandsReceived shows only this operation's request.
    stand_in_.clearRequests();
    const std::string result = c.call(*ipcp, *ipv6cp);
    EXPECT_EQ(CommandsReceived(), std::vector<std::string>{c.command});
    // Argumentless operations still send the PPP object alone. The set passes its address text
    // through as given.
    EXPECT_EQ(Arguments(c.command),
              std::vector<std::string>{c.argument ? OnPpp({c.argument}) : OnPpp({})});
    if (getter) {
      EXPECT_EQ(result, std::string("reply of ") + c.command);
    }
  }
}

TEST_F(PPPProtocolTest, NetworkControlDescriptionsAskTheirGettersAndSurviveTheirErrors) {
  IPv4CPProtocol* ipcp = ppp_->NcpIpcpAdd();
  Answer("PPP.IPv4CP.GetLocalIPAddress", makeStringAttribute({"10.0.0.2"}));
  Answer("PPP.IPv4CP.GetRemoteIPAddress", makeStringAttribute({"0.0.0.0"}));
  EXPECT_EQ(ipcp->DescriptionGet(), "IPv4CP: {\n  IPAddress: 10.0.0.2\n  RemoteIPAddress: 0.0.0.0\n}\n");
  // A failing getter shows its error text in place of the value. The other field and the
  // description call itself are unaffected.
  Refuse("PPP.IPv4CP.GetRemoteIPAddress", {"DomainError", "ConfigError", "SessionUnavailable"}, "down");
  EXPECT_EQ(ipcp->DescriptionGet(),
            "IPv4CP: {\n  IPAddress: 10.0.0.2\n  RemoteIPAddress: (Error: Session is not available: down)\n}\n");
}

TEST_F(PPPProtocolTest, RemovingTheClientReleasesTheProtocolsInOrderAndSendsNothing) {
  ppp_->AuthProtocolPapAdd();
  ppp_->AuthProtocolChapAdd();
  ppp_->NcpIpcpAdd();
  ppp_->NcpIpv6cpAdd();
  TrellimondPort* port = ppp_->PortGet();
  testing_support::LogCapture log(0);
  // Removing the client finalizes the client and the PPP object first, then the protocols in
  // reverse order of adding.
  port->Layer25PPPoERemove(*port->Layer25PPPoEGet().front());
  // A later answered request shows that the removal sent nothing before it; the timestamp request
  // is the only command recorded.
  Server()->TimestampGet();
  std::vector<std::string> expected;
  for (const char* name : {"PPPoEClient> *", "PPPProtocol>", "IPv6CPProtocol>", "IPv4CPProtocol>", "CHAPProtocol>",
                           "PAPProtocol>"}) {
    expected.push_back(std::string("Finalizing API::ChildObject<class API::") + name);
  }
  // Only records starting with "Finalizing " are compared, in order.
  EXPECT_EQ(log.texts(0, "Finalizing "), expected);
  EXPECT_EQ(CommandsReceived(), std::vector<std::string>{"Server.GetCurrentTimestamp"});
}

}  // namespace
}  // namespace API
