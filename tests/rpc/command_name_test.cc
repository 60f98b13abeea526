/*
 * Checks that commandName turns a command type's namespace path below Communication into a dotted
 * wire name, and that batchCommandName adds "/Batch" to it. It also checks the helpers behind
 * them, which strip the leading keyword from type-name text and convert that text.
 */
#include "rpc/command_name.h"

#include <gtest/gtest.h>

// These declare the command types that the tests below name under Communication.
QUORVANE_COMMAND(Port, SetMDL)
QUORVANE_COMMAND(Port, GetCounters)
QUORVANE_COMMAND(Latency::Basic, ClearCounters)
QUORVANE_COMMAND(RPC::Server, GetCommands)

namespace Quorvane {
namespace RPC {
namespace {

namespace Communication = ::Quorvane::Communication;

// The names are computed at compile time.
static_assert(commandName<Communication::Port::SetMDL>() == "Port.SetMDL");

TEST(CommandName, QualifiedNameBecomesTheWireName) {
  EXPECT_EQ(commandName<Communication::Port::SetMDL>(), "Port.SetMDL");
  // Each nested namespace becomes one dotted part, so Latency::Basic gives "Latency.Basic".
  EXPECT_EQ(commandName<Communication::Latency::Basic::ClearCounters>(), "Latency.Basic.ClearCounters");
  EXPECT_EQ(commandName<Communication::RPC::Server::GetCommands>(), "RPC.Server.GetCommands");
  EXPECT_EQ(batchCommandName<Communication::Port::GetCounters>(), "Port.GetCounters/Batch");
  EXPECT_EQ(batchCommandName<Communication::Latency::Basic::ClearCounters>(), "Latency.Basic.ClearCounters/Batch");
}

TEST(CommandName, TextAfterTheFirstBlankIsTheQualifiedName) {
  EXPECT_EQ(Detail::afterFirstBlank("struct Quorvane::Communication::Port::SetMDL"),
            "Quorvane::Communication::Port::SetMDL");
  EXPECT_EQ(Detail::afterFirstBlank("class API::Port"), "API::Port");
  // Text without a blank comes back whole.
  EXPECT_EQ(Detail::afterFirstBlank("NoBlank"), "NoBlank");
  // The rule applied to the text a run-time type name would give.
  constexpr char kRunTimeForm[] = "struct Quorvane::Communication::Port::SetMDL";
  EXPECT_EQ(Detail::wireName(kRunTimeForm, false).view(), "Port.SetMDL");
}

}  // namespace
}  // namespace RPC
}  // namespace Quorvane
