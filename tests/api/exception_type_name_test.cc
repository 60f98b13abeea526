/*
 * Tests that Detail::ExceptionTypeName names the dynamic type of a caught exception when it is a
 * type the function knows, and otherwise the nearest known base. Each case throws from a lambda,
 * is caught as std::exception, and compares the returned name with the expected one. The test's
 * own types derive from a standard or API exception, and the expected names show the fallback: a
 * subclass of ConfigError reports "API::Exception", not "API::ConfigError".
 */
#include "api/base/exception_type_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "api/base/exception.h"
#include "api/base/private_exceptions.h"
#include "rpc/client.h"
#include "rpc/remote_errors.h"

namespace API {
namespace {

// Three types the function cannot know by name, so only their bases can be reported.
struct OwnRuntimeError : std::runtime_error {
  OwnRuntimeError() : std::runtime_error("own") {}
};
struct OwnException : std::exception {};
struct OwnConfigError : ConfigError {};

TEST(ExceptionTypeName, NamesTheDynamicTypeOrItsNearestKnownBase) {
  struct Case {
    std::function<void()> raise;
    const char* name;
  };
  const Case cases[] = {
      {[] { throw std::runtime_error("x"); }, "std::runtime_error"},
      {[] { throw std::out_of_range("x"); }, "std::out_of_range"},
      {[] { throw std::bad_alloc(); }, "std::bad_alloc"},
      {[] { throw ConfigError(); }, "API::ConfigError"},
      {[] { throw PrivateExceptions::BadIPv4Address(); }, "API::PrivateExceptions::BadIPv4Address"},
      {[] { throw Quorvane::Communication::TCPConnectionTimout(); }, "Quorvane::Communication::TCPConnectionTimout"},
      {[] { throw Quorvane::RPC::UnknownCommand("Port.Nope"); }, "Quorvane::RPC::UnknownCommand"},
      {[] { throw Quorvane::RPC::Client::ConnectionTimeout("h", 1); }, "Quorvane::RPC::Client::ConnectionTimeout"},
      {[] { throw OwnRuntimeError(); }, "std::runtime_error"},
      {[] { throw OwnConfigError(); }, "API::Exception"},
      {[] { throw OwnException(); }, "std::exception"},
  };
  for (const Case& c : cases) {
    // Labels any failing expectation with the expected name, since the same loop body runs for
    // every case.
    SCOPED_TRACE(c.name);
    try {
      c.raise();
      // Reached only if a lambda returns without throwing, which would otherwise pass silently.
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& error) {
      EXPECT_EQ(Detail::ExceptionTypeName(error), c.name);
    }
  }
}

}  // namespace
}  // namespace API
