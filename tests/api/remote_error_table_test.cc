#include "api/base/remote_error_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "api/base/enumerations.h"
#include "api/base/exception.h"
#include "api/base/exception_message_catalogue.h"
#include "api/base/invalid_enum_exception.h"
#include "api/base/private_exceptions.h"
#include "rpc/client.h"
#include "rpc/client_object.h"
#include "rpc/message_client.h"
#include "rpc/remote_errors.h"
#include "sim/stand_in_server.h"
#include "tests/support/catch.h"
#include "tests/support/log_capture.h"

QUORVANE_COMMAND(Port, SetMDL)

namespace API {
namespace {

namespace P = PrivateExceptions;
namespace Remote = Quorvane::Communication;
using Quorvane::RPC::Client;
using Quorvane::RPC::MessageProtocol::MessageClient;
using RpcError = Quorvane::RPC::Exception;
using testing_support::catchAs;

constexpr char kHost[] = "server-a";
// Each name with no entry logs a record with this prefix; tests filter level-2 log texts by it.
constexpr char kNoDispatcher[] = "No exception dispatcher for name=";

// Runs `raise` and hands what it throws to the table's translator inside a
// catch handler, as the client does; returns what comes out, whole.
std::exception_ptr Translate(const RemoteErrorTable& table, const std::function<void()>& raise) {
  try {
    // The inner handler runs TranslateException while the exception is current. If the translator
    // throws an API exception, that one propagates. If it returns, `throw;` rethrows the original.
    // The outer handler captures either; the result is null only when raise throws nothing.
    try {
      raise();
    } catch (...) {
      table.TranslateException();
      throw;
    }
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

std::exception_ptr Dispatch(const RemoteErrorTable& table, std::vector<std::string> names, std::string message) {
  // Builds the RpcError a server reply would produce from its names and message.
  return Translate(table, [&] { throw RpcError(std::move(message), std::move(names)); });
}

template <class T>
bool Is(const std::exception_ptr& thrown) {
  try {
    if (thrown) std::rethrow_exception(thrown);
  } catch (const T&) {
    return true;
  } catch (...) {
  }
  return false;
}

// The texts of the API exception in `thrown` (copied as API::Exception).
std::optional<Exception> Texts(const std::exception_ptr& thrown) {
  // Empty when the exception is not an API::Exception. The copy is sliced to the base, so class
  // checks go through Is.
  return catchAs<Exception>([&] {
    if (thrown) std::rethrow_exception(thrown);
  });
}

class RemoteErrorTableTest : public testing::Test {
 protected:
  // Each test starts from a full server table whose host is "server-a".
  RemoteErrorTableTest() : table_(kHost) { table_.AddServerEntries(); }
  RemoteErrorTable table_;
};

// One entry of a server's table: the remote error (its type names as a
// server sends them, and how the library raises it itself) and the API
// exception it must become.
struct EntryCase {
  const char* key;
  std::vector<std::string> names;  // most general first
  std::function<void()> raise;
  // The name MessageGet reports; public_name is what getPublicName reports. Private classes
  // differ, e.g. BadIPAddress reports ConfigError publicly.
  const char* private_name;
  const char* public_name;
  // Checks the concrete class, which the sliced copy from Texts cannot show.
  bool (*is_class)(const std::exception_ptr&);
};

TEST_F(RemoteErrorTableTest, EveryKeyThrowsTheApiClassOfItsNameWithTheServersHost) {
  const EntryCase cases[] = {
      {"TechnicalError", {"TechnicalError"},
       [] { throw Remote::TechnicalError("m"); }, "TechnicalError", "TechnicalError", &Is<TechnicalError>},
      {"DomainError", {"DomainError"},
       [] { throw Remote::DomainError("m"); }, "DomainError", "DomainError", &Is<DomainError>},
      {"ConfigError", {"DomainError", "ConfigError"},
       [] { throw Remote::ConfigError("m"); }, "ConfigError", "ConfigError", &Is<ConfigError>},
      {"InitializationError", {"DomainError", "InitializationError"},
       [] { throw Remote::InitializationError("m"); },
       "InitializationError", "InitializationError", &Is<InitializationError>},
      {"InProgressError", {"DomainError", "InProgressError"},
       [] { throw Remote::InProgressError("m"); }, "InProgressError", "InProgressError", &Is<InProgressError>},
      {"TCPConnectionResetByPeer", {"DomainError", "TCPConnectionResetByPeer"},
       [] { throw Remote::TCPConnectionResetByPeer("m"); },
       "TCPConnectionResetByPeer", "TCPConnectionResetByPeer", &Is<TCPConnectionResetByPeer>},
      {"TCPConnectionAborted", {"DomainError", "TCPConnectionAborted"},
       [] { throw Remote::TCPConnectionAborted("m"); },
       "TCPConnectionAborted", "TCPConnectionAborted", &Is<TCPConnectionAborted>},
      {"AddressResolutionFailed", {"DomainError", "InitializationError", "AddressResolutionFailed"},
       [] { throw Remote::AddressResolutionFailed("m"); },
       "AddressResolutionFailed", "AddressResolutionFailed", &Is<AddressResolutionFailed>},
      {"DHCPFailed", {"DomainError", "InitializationError", "DHCPFailed"},
       [] { throw Remote::DHCPFailed("m"); }, "DHCPFailed", "DHCPFailed", &Is<DHCPFailed>},
      {"RouterRequired", {"DomainError", "InitializationError", "RouterRequired"},
       [] { throw Remote::RouterRequired("m"); }, "RouterRequired", "RouterRequired", &Is<RouterRequired>},
      {"RouterSolicitationFailed", {"DomainError", "InitializationError", "RouterSolicitationFailed"},
       [] { throw Remote::RouterSolicitationFailed("m"); },
       "RouterSolicitationFailed", "RouterSolicitationFailed", &Is<RouterSolicitationFailed>},
      {"TCPAlreadyConnected", {"DomainError", "InitializationError", "TCPAlreadyConnected"},
       [] { throw Remote::TCPAlreadyConnected("m"); },
       "TCPAlreadyConnected", "TCPAlreadyConnected", &Is<TCPAlreadyConnected>},
      {"TCPConnectionRefused", {"DomainError", "InitializationError", "TCPConnectionRefused"},
       [] { throw Remote::TCPConnectionRefused("m"); },
       "TCPConnectionRefused", "TCPConnectionRefused", &Is<TCPConnectionRefused>},
      {"TCPConnectionTimout", {"DomainError", "InitializationError", "TCPConnectionTimout"},
       [] { throw Remote::TCPConnectionTimout("m"); },
       "TCPConnectionTimout", "TCPConnectionTimout", &Is<TCPConnectionTimout>},
      {"PPPoEDiscoveryTimeout", {"DomainError", "InitializationError", "PPPoEDiscoveryTimeout"},
       [] { throw Remote::PPPoEDiscoveryTimeout("m"); },
       "PPPoEDiscoveryTimeout", "InitializationError", &Is<P::PPPoEDiscoveryTimeout>},
      {"ConfigAttemptedDuringRun", {"DomainError", "InProgressError", "ConfigAttemptedDuringRun"},
       [] { throw Remote::ConfigAttemptedDuringRun("m"); },
       "ConfigAttemptedDuringRun", "InProgressError", &Is<P::ConfigAttemptedDuringRun>},
      {"PortNumberAlreadyUsed", {"DomainError", "ConfigError", "PortNumberAlreadyUsed"},
       [] { throw Remote::PortNumberAlreadyUsed("m"); },
       "PortNumberAlreadyUsed", "PortNumberAlreadyUsed", &Is<PortNumberAlreadyUsed>},
      {"BadIPAddress", {"DomainError", "ConfigError", "BadIPAddress"},
       [] { throw Remote::BadIPAddress("m"); }, "BadIPAddress", "ConfigError", &Is<P::BadIPAddress>},
      {"BadIPv4Address", {"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"},
       [] { throw Remote::BadIPv4Address("m"); }, "BadIPv4Address", "ConfigError", &Is<P::BadIPv4Address>},
      {"BadIPv6Address", {"DomainError", "ConfigError", "BadIPAddress", "BadIPv6Address"},
       [] { throw Remote::BadIPv6Address("m"); }, "BadIPv6Address", "ConfigError", &Is<P::BadIPv6Address>},
      {"BadMACAddress", {"DomainError", "ConfigError", "BadMACAddress"},
       [] { throw Remote::BadMACAddress("m"); }, "BadMACAddress", "ConfigError", &Is<P::BadMACAddress>},
      {"IncompleteConfig", {"DomainError", "ConfigError", "IncompleteConfig"},
       [] { throw Remote::IncompleteConfig("m"); }, "IncompleteConfig", "ConfigError", &Is<P::IncompleteConfig>},
      {"InvalidConfig", {"DomainError", "ConfigError", "InvalidConfig"},
       [] { throw Remote::InvalidConfig("m"); }, "InvalidConfig", "ConfigError", &Is<P::InvalidConfig>},
      {"UnsupportedConfig", {"DomainError", "ConfigError", "UnsupportedConfig"},
       [] { throw Remote::UnsupportedConfig("m"); }, "UnsupportedConfig", "ConfigError", &Is<P::UnsupportedConfig>},
      {"NotAllowed", {"DomainError", "ConfigError", "NotAllowed"},
       [] { throw Remote::NotAllowed("m"); }, "NotAllowed", "ConfigError", &Is<P::NotAllowed>},
      {"ProtocolInUse", {"DomainError", "ConfigError", "ProtocolInUse"},
       [] { throw Remote::ProtocolInUse("m"); }, "ProtocolInUse", "ConfigError", &Is<P::ProtocolInUse>},
      {"SessionAlreadyExists", {"DomainError", "ConfigError", "SessionAlreadyExists"},
       [] { throw Remote::SessionAlreadyExists("m"); },
       "SessionAlreadyExists", "ConfigError", &Is<P::SessionAlreadyExists>},
      {"HTTPRestartNotAllowed", {"DomainError", "ConfigError", "HTTPRestartNotAllowed"},
       [] { throw Remote::HTTPRestartNotAllowed("m"); },
       "HTTPRestartNotAllowed", "ConfigError", &Is<P::HTTPRestartNotAllowed>},
      {"DuplicateAddressDetected", {"DomainError", "ConfigError", "DuplicateAddressDetected"},
       [] { throw Remote::DuplicateAddressDetected("m"); },
       "DuplicateAddressDetected", "ConfigError", &Is<P::DuplicateAddressDetected>},
      {"SessionUnavailable", {"DomainError", "ConfigError", "SessionUnavailable"},
       [] { throw Remote::SessionUnavailable("m"); }, "SessionUnavailable", "ConfigError", &Is<P::SessionUnavailable>},
      {"InvalidWindowScaleFactor", {"DomainError", "ConfigError", "InvalidWindowScaleFactor"},
       [] { throw Remote::InvalidWindowScaleFactor("m"); },
       "InvalidWindowScaleFactor", "ConfigError", &Is<P::InvalidWindowScaleFactor>},
      {"InvalidRequestSize", {"DomainError", "ConfigError", "InvalidRequestSize"},
       [] { throw Remote::InvalidRequestSize("m"); }, "InvalidRequestSize", "ConfigError", &Is<P::InvalidRequestSize>},
      {"InvalidRequestURI", {"DomainError", "ConfigError", "InvalidRequestURI"},
       [] { throw Remote::InvalidRequestURI("m"); }, "InvalidRequestURI", "ConfigError", &Is<P::InvalidRequestURI>},
      {"InvalidPortNumber", {"DomainError", "ConfigError", "InvalidPortNumber"},
       [] { throw Remote::InvalidPortNumber("m"); }, "InvalidPortNumber", "ConfigError", &Is<P::InvalidPortNumber>},
      {"InvalidCongestionAvoider", {"DomainError", "ConfigError", "InvalidCongestionAvoider"},
       [] { throw Remote::InvalidCongestionAvoider("m"); },
       "InvalidCongestionAvoider", "ConfigError", &Is<P::InvalidCongestionAvoider>},
      {"InvalidRangeBoundaries", {"DomainError", "ConfigError", "InvalidRangeBoundaries"},
       [] { throw Remote::InvalidRangeBoundaries("m"); },
       "InvalidRangeBoundaries", "ConfigError", &Is<P::InvalidRangeBoundaries>},
      {"BadFilter", {"DomainError", "ConfigError", "BadFilter"},
       [] { throw Remote::BadFilter("m"); }, "BadFilter", "ConfigError", &Is<P::BadFilter>},
      {"UnsupportedRxCounter", {"DomainError", "ConfigError", "UnsupportedRxCounter"},
       [] { throw Remote::UnsupportedRxCounter("m"); },
       "UnsupportedRxCounter", "ConfigError", &Is<P::UnsupportedRxCounter>},
      {"FrameSizeExceedsMDL", {"DomainError", "ConfigError", "FrameSizeExceedsMDL"},
       [] { throw Remote::FrameSizeExceedsMDL("m"); },
       "FrameSizeExceedsMDL", "ConfigError", &Is<P::FrameSizeExceedsMDL>},
      {"FrameTooSmall", {"DomainError", "ConfigError", "FrameTooSmall"},
       [] { throw Remote::FrameTooSmall("m"); }, "FrameTooSmall", "ConfigError", &Is<P::FrameTooSmall>},
      {"BadFrameLength", {"DomainError", "ConfigError", "BadFrameLength"},
       [] { throw Remote::BadFrameLength("m"); }, "BadFrameLength", "ConfigError", &Is<P::BadFrameLength>},
      {"InvalidDestination", {"DomainError", "ConfigError", "InvalidDestination"},
       [] { throw Remote::InvalidDestination("m"); }, "InvalidDestination", "ConfigError", &Is<P::InvalidDestination>},
      {"MaxVLANCountExceeded", {"DomainError", "ConfigError", "MaxVLANCountExceeded"},
       [] { throw Remote::MaxVLANCountExceeded("m"); },
       "MaxVLANCountExceeded", "ConfigError", &Is<P::MaxVLANCountExceeded>},
      {"PPPoEServiceNameError", {"DomainError", "ConfigError", "PPPoEServiceNameError"},
       [] { throw Remote::PPPoEServiceNameError("m"); },
       "PPPoEServiceNameError", "ConfigError", &Is<P::PPPoEServiceNameError>},
      {"UnknownMobileDevice", {"DomainError", "ConfigError", "UnknownMobileDevice"},
       [] { throw Remote::UnknownMobileDevice("m"); },
       "UnknownMobileDevice", "ConfigError", &Is<P::UnknownMobileDevice>},
      {"OnlyOneFrameAllowed", {"DomainError", "ConfigError", "OnlyOneFrameAllowed"},
       [] { throw Remote::OnlyOneFrameAllowed("m"); },
       "OnlyOneFrameAllowed", "ConfigError", &Is<P::OnlyOneFrameAllowed>},
      {"DeviceAlreadyLocked", {"DomainError", "ConfigError", "DeviceAlreadyLocked"},
       [] { throw Remote::DeviceAlreadyLocked("m"); },
       "DeviceAlreadyLocked", "ConfigError", &Is<P::DeviceAlreadyLocked>},
      {"DeviceNotLocked", {"DomainError", "ConfigError", "DeviceNotLocked"},
       [] { throw Remote::DeviceNotLocked("m"); }, "DeviceNotLocked", "ConfigError", &Is<P::DeviceNotLocked>},
      {"DeviceUnavailable", {"DomainError", "ConfigError", "DeviceUnavailable"},
       [] { throw Remote::DeviceUnavailable("m"); }, "DeviceUnavailable", "ConfigError", &Is<P::DeviceUnavailable>},
      {"MaxNumberOfDevicesLocked", {"DomainError", "ConfigError", "MaxNumberOfDevicesLocked"},
       [] { throw Remote::MaxNumberOfDevicesLocked("m"); },
       "MaxNumberOfDevicesLocked", "ConfigError", &Is<P::MaxNumberOfDevicesLocked>},
      {"UnsupportedOSError", {"DomainError", "ConfigError", "UnsupportedOSError"},
       [] { throw Remote::UnsupportedOSError("m"); }, "UnsupportedOSError", "ConfigError", &Is<P::UnsupportedOSError>},
      {"SystemError", {"DomainError", "ConfigError", "SystemError"},
       [] { throw Remote::SystemError("m"); }, "SystemError", "ConfigError", &Is<P::SystemError>},
      {"ConnectionError", {"ConnectionError"}, [] { throw Client::ConnectionError("m", 1); },
       "TrellimondServerUnreachable", "TrellimondServerUnreachable", &Is<TrellimondServerUnreachable>},
  };
  // The table is checked with Contains for each of these distinct keys, so equal sizes show it has
  // no entry beyond them.
  ASSERT_EQ(std::size(cases), 53u);
  EXPECT_EQ(table_.Size(), 53u);
  // Captures the log so the end of the test can show that no case fell back.
  testing_support::LogCapture log;
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(table_.Contains(c.key));
    // Raised bare, the library's own exception shows the names it carries; matching c.names ties
    // each case to what a server would send.
    const auto remote = catchAs<RpcError>(c.raise);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->typeNames(), c.names);
    // The same raise, now through the translator.
    const std::exception_ptr thrown = Translate(table_, c.raise);
    EXPECT_TRUE(c.is_class(thrown));
    const auto error = Texts(thrown);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->MessageGet(), c.private_name);
    EXPECT_EQ(error->getPublicName(), c.public_name);
    EXPECT_EQ(error->getInfo(), remote->message());
    EXPECT_EQ(error->TypeTextGet(), kHost);
    // getMessage is the catalogue's format of the private name with the remote message as info.
    EXPECT_EQ(error->getMessage(), FormatExceptionMessage(c.private_name, remote->message()));
  }
  EXPECT_TRUE(log.texts(2, kNoDispatcher).empty());
}

TEST_F(RemoteErrorTableTest, TheMostSpecificKnownNameDecides) {
  struct Case {
    std::vector<std::string> names;
    const char* message;
    const char* private_name;
    const char* public_name;
    const char* text;
  };
  // NewerKind has no entry, so the next more general name, ConfigError, decides. ConnectionTimeout
  // falls back to ConnectionError the same way, and UnknownCommand to TechnicalError. An empty
  // message gives text without any info.
  const Case cases[] = {
      {{"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"}, "1.2.3", "BadIPv4Address", "ConfigError",
       "Bad IPv4 address: 1.2.3"},
      {{"DomainError", "ConfigError", "NewerKind"}, "m", "ConfigError", "ConfigError", "Config error: m"},
      {{"DomainError", "InitializationError", "PPPoEDiscoveryTimeout"}, "", "PPPoEDiscoveryTimeout",
       "InitializationError", "PPPoE discovery timed out"},
      {{"ConnectionError", "ConnectionTimeout"}, "h:9002", "TrellimondServerUnreachable",
       "TrellimondServerUnreachable", "Failed to connect with the Trellimond server: h:9002"},
      {{"TechnicalError", "UnknownCommand"}, "Unknown command: X", "TechnicalError", "TechnicalError",
       "Technical error: Unknown command: X"},
  };
  testing_support::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto error = Texts(Dispatch(table_, c.names, c.message));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->MessageGet(), c.private_name);
    EXPECT_EQ(error->getPublicName(), c.public_name);
    EXPECT_EQ(error->getInfo(), c.message);
    EXPECT_EQ(error->TypeTextGet(), kHost);
    EXPECT_STREQ(error->what(), c.text);
  }
  // The message does not affect the class: an empty message still gives BadIPv4Address.
  EXPECT_TRUE(Is<P::BadIPv4Address>(Dispatch(table_, cases[0].names, "")));
  // Every case has a known name somewhere in its list, so nothing is logged.
  EXPECT_TRUE(log.texts(2, kNoDispatcher).empty());
}

TEST_F(RemoteErrorTableTest, NamesWithoutAnEntryBecomeATechnicalErrorAndALogRecord) {
  struct Case {
    std::function<void()> raise;
    const char* record;
    const char* info;
  };
  // No level of these names has an entry. The record and the info use only the last (most
  // specific) name, e.g. NewKind for {"NewBase", "NewKind"}, with info "name (message)".
  const Case cases[] = {
      {[] { throw RpcError("m", {"NewKind"}); }, "No exception dispatcher for name=NewKind value=m", "NewKind (m)"},
      {[] { throw RpcError("m", {"NewBase", "NewKind"}); }, "No exception dispatcher for name=NewKind value=m",
       "NewKind (m)"},
      {[] { throw Quorvane::RPC::UnknownCommand("Port.SetMDL"); },
       "No exception dispatcher for name=UnknownCommand value=Port.SetMDL", "UnknownCommand (Port.SetMDL)"},
      {[] { throw Client::BadResultCode(102); }, "No exception dispatcher for name=BadResultCode value=102",
       "BadResultCode (102)"},
      // A record without type names has no most specific name to read.
      {[] { throw RpcError("m", {}); }, "No exception dispatcher for name= value=m", " (m)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // A new capture per case, so each case sees exactly its own record.
    testing_support::LogCapture log;
    const std::exception_ptr thrown = Translate(table_, c.raise);
    EXPECT_TRUE(Is<TechnicalError>(thrown));
    const auto error = Texts(thrown);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getPublicName(), "TechnicalError");
    EXPECT_EQ(error->getInfo(), c.info);
    EXPECT_EQ(error->getMessage(), std::string("Technical error: ") + c.info);
    EXPECT_EQ(error->TypeTextGet(), kHost);
    EXPECT_EQ(log.texts(2, kNoDispatcher), std::vector<std::string>{c.record});
  }
}

TEST_F(RemoteErrorTableTest, AnEmptyTableFallsBackForEveryName) {
  const RemoteErrorTable empty(kHost);
  testing_support::LogCapture log;
  // With no entries the last name, ConfigError, ends up in the info, and exactly one record is
  // logged.
  const auto error = Texts(Dispatch(empty, {"DomainError", "ConfigError"}, "m"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "ConfigError (m)");
  EXPECT_EQ(log.texts(2, kNoDispatcher).size(), 1u);
}

TEST_F(RemoteErrorTableTest, ConnectionErrorsOfBothLayersAreUnreachable) {
  // The client's connect error and timeout, and the message layer's error all carry host and port,
  // which become the info "h:9002".
  const std::function<void()> raises[] = {
      [] { throw Client::ConnectionError("h", 9002); },
      [] { throw Client::ConnectionTimeout("h", 9002); },
      // A connection that drops under a waiting request.
      [] { throw MessageClient::ConnectionError("h", 9002); },
  };
  for (const auto& raise : raises) {
    const std::exception_ptr thrown = Translate(table_, raise);
    EXPECT_TRUE(Is<TrellimondServerUnreachable>(thrown));
    const auto error = Texts(thrown);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->getInfo(), "h:9002");
    EXPECT_STREQ(error->what(), "Failed to connect with the Trellimond server: h:9002");
    EXPECT_EQ(error->TypeTextGet(), kHost);
  }
}

TEST_F(RemoteErrorTableTest, OtherExceptionsPassUnchanged) {
  // Exceptions that are not remote errors come out unchanged and keep their own type.
  EXPECT_TRUE(Is<std::logic_error>(Translate(table_, [] { throw std::logic_error("x"); })));
  EXPECT_TRUE(Is<InvalidEnumException<LinkType>>(Translate(table_, [] { throw InvalidEnumException<LinkType>(7); })));
  // An API exception already names its own server, and translation leaves it as it is rather than
  // putting in "server-a".
  const std::exception_ptr api = Translate(table_, [] { throw P::OutOfRange("9"); });
  EXPECT_TRUE(Is<P::OutOfRange>(api));
  EXPECT_EQ(Texts(api)->TypeTextGet(), "localhost") << "an API exception keeps its server";
}

TEST_F(RemoteErrorTableTest, ThrowRemoteExceptionRaisesALocalFaultAsTheServerWould) {
  // Takes a locally built remote error and throws the API class a server reply of that kind would
  // give, with this table's host.
  const auto error = catchAs<P::InvalidConfig>([&] { table_.ThrowRemoteException(Remote::InvalidConfig("0")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getPublicName(), "ConfigError");
  EXPECT_EQ(error->getInfo(), "0");
  EXPECT_STREQ(error->what(), "Invalid config: 0");
  EXPECT_EQ(error->TypeTextGet(), kHost);
}

TEST_F(RemoteErrorTableTest, AddReplacesAnEntryAndRefusesANullThrower) {
  RemoteErrorTable hub("hub-a");
  // A second Add with the same key replaces the first thrower, so Size stays 1 and ConnectionError
  // now gives AssemblariumUnreachable.
  hub.Add("ConnectionError", &RemoteErrorTable::Throw<TrellimondServerUnreachable>);
  hub.Add("ConnectionError", &RemoteErrorTable::Throw<AssemblariumUnreachable>);
  EXPECT_EQ(hub.Size(), 1u);
  // A null thrower is refused with invalid_argument and adds no entry.
  EXPECT_THROW(hub.Add("DomainError", nullptr), std::invalid_argument);
  EXPECT_FALSE(hub.Contains("DomainError"));
  const std::exception_ptr thrown = Dispatch(hub, {"ConnectionError"}, "hub-a:9003");
  EXPECT_TRUE(Is<AssemblariumUnreachable>(thrown));
  // The thrown exception carries this table's host, not the fixture's.
  EXPECT_EQ(Texts(thrown)->TypeTextGet(), "hub-a");
}

TEST_F(RemoteErrorTableTest, TranslatesOnTwoThreadsAtOnce) {
  // Each thread translates 2000 errors of its own kind; `wrong` counts results whose class or info
  // came out mixed with the other thread's.
  constexpr int kRounds = 2000;
  std::atomic<int> wrong{0};
  const auto translate = [&](const std::vector<std::string>& names, const std::string& expected) {
    for (int i = 0; i < kRounds; ++i) {
      try {
        // DispatchRemoteError throws the API exception directly, without a current exception to
        // rethrow.
        table_.DispatchRemoteError(RpcError(std::to_string(i), names));
      } catch (const Exception& e) {
        if (e.MessageGet() != expected || e.getInfo() != std::to_string(i)) ++wrong;
      }
    }
  };
  std::thread other(translate, std::vector<std::string>{"DomainError", "ConfigError", "BadMACAddress"},
                    "BadMACAddress");
  translate({"DomainError", "InitializationError", "DHCPFailed"}, "DHCPFailed");
  other.join();
  EXPECT_EQ(wrong.load(), 0);
}

// The table installed on a real connection to a stand-in server.
class RemoteErrorTableOnAConnection : public testing::Test {
 protected:
  using SetMDL = Quorvane::Communication::Port::SetMDL;
  using Object = Quorvane::RPC::AbstractClientObject;

  // Connects (the command set is read at connection, so handlers come
  // first) and installs a server's table.
  void Connect() {
    client_ = std::make_unique<Client>("127.0.0.1", server_.port(), 5);
    table_ = std::make_unique<RemoteErrorTable>(client_->host());
    table_->AddServerEntries();
    // Install makes the client send remote errors through this table; TearDown's Uninstall puts
    // the default translator back.
    table_->Install(*client_);
  }
  void TearDown() override {
    if (client_) RemoteErrorTable::Uninstall(*client_);
  }

  void SetMdl() {
    // The id and value go to the server as LIST[INT64[5], INT32[1500]].
    Quorvane::RPC::perform<SetMDL>(*client_, Object::MakeArguments<int>(Quorvane::RPC::RemoteId(5), 1500),
                                   Object::CheckReply);
  }
  // The host:port text that TrellimondServerUnreachable carries as info for this server.
  std::string Address() const { return "127.0.0.1:" + std::to_string(server_.port()); }

  sim::StandInServer server_;
  std::unique_ptr<Client> client_;
  std::unique_ptr<RemoteErrorTable> table_;
};

TEST_F(RemoteErrorTableOnAConnection, ARemoteErrorReachesTheCallerAsTheApiClassOfItsName) {
  server_.handle("Port.SetMDL", [](const sim::Request&, sim::Reply& reply) {
    reply.error({"DomainError", "ConfigError", "BadIPAddress", "BadIPv4Address"}, "1.2.3");
  });
  Connect();
  testing_support::LogCapture log;
  // The error travels from the server's reply through the installed table to the caller as the
  // private class.
  const auto error = catchAs<P::BadIPv4Address>([&] { SetMdl(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getPublicName(), "ConfigError");
  EXPECT_EQ(error->getInfo(), "1.2.3");
  EXPECT_EQ(error->TypeTextGet(), "127.0.0.1");
  EXPECT_STREQ(error->what(), "Bad IPv4 address: 1.2.3");
  EXPECT_TRUE(log.texts(2, kNoDispatcher).empty());
  const auto requests = server_.requestsFor("Port.SetMDL");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].argumentsText, "LIST[INT64[5], INT32[1500]]");

  // With the default translator back, the error keeps its remote form.
  RemoteErrorTable::Uninstall(*client_);
  const auto remote = catchAs<RpcError>([&] { SetMdl(); });
  ASSERT_TRUE(remote);
  // In remote form, what() is the most specific name and message() is the server's text.
  EXPECT_STREQ(remote->what(), "BadIPv4Address");
  EXPECT_EQ(remote->message(), "1.2.3");
}

TEST_F(RemoteErrorTableOnAConnection, AnUnknownCommandIsATechnicalErrorAndSendsNothing) {
  // Port.SetMDL has no handler, so it is missing from the command set read at connection.
  Connect();
  testing_support::LogCapture log;
  // The client raises UnknownCommand without sending, and the table turns it into a TechnicalError
  // with a fallback record.
  const auto error = catchAs<TechnicalError>([&] { SetMdl(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->getInfo(), "UnknownCommand (Port.SetMDL)");
  EXPECT_EQ(log.texts(2, kNoDispatcher),
            std::vector<std::string>{"No exception dispatcher for name=UnknownCommand value=Port.SetMDL"});
  EXPECT_TRUE(server_.requestsFor("Port.SetMDL").empty());
}

TEST_F(RemoteErrorTableOnAConnection, ADroppedConnectionIsUnreachableDuringAndAfterTheCall) {
  // Closing the connection instead of replying drops it while the request waits.
  server_.handle("Port.SetMDL", [](const sim::Request&, sim::Reply& reply) { reply.close(); });
  Connect();

  // The connection drops while the request waits for its reply.
  const auto during = catchAs<TrellimondServerUnreachable>([&] { SetMdl(); });
  ASSERT_TRUE(during);
  EXPECT_EQ(during->getInfo(), Address());
  EXPECT_EQ(during->TypeTextGet(), "127.0.0.1");

  // The connection is gone before the call.
  ASSERT_TRUE(client_->waitUntilStopped(std::chrono::seconds(5)));
  const auto after = catchAs<TrellimondServerUnreachable>([&] { SetMdl(); });
  ASSERT_TRUE(after);
  EXPECT_EQ(after->getInfo(), Address());
  // A drop during the call and a call after the drop give the same message.
  EXPECT_EQ(after->getMessage(), during->getMessage());
}

}  // namespace
}  // namespace API
