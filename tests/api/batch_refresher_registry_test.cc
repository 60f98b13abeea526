/*
 * Tests the process-wide registry that maps a result class's type to its batch refresh function.
 * Building a result stores its class's entry, and a type that was never stored finds null.
 */
#include "api/base/batch_refresher_registry.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "rpc/client.h"
#include "rpc/remote_id.h"
#include "sim/stand_in_server.h"
#include "tests/support/sample_result.h"

namespace API {
namespace {

struct NeverRegistered {};

TEST(BatchRefresherRegistry, EveryConstructionOfAResultStoresItsClassRefresher) {
  sim::StandInServer server;
  Quorvane::RPC::Client client("127.0.0.1", server.port(), 5);
  const SampleOwner owner(client, Quorvane::RPC::RemoteId(1));
  BatchRefresherRegistry& registry = BatchRefresherRegistry::Instance();

  // A stale entry is written again by the next construction.
  registry.Store(typeid(SampleCounters), nullptr);
  const SampleCounters counters(owner);
  EXPECT_EQ(registry.Find(typeid(SampleCounters)), &SampleCounters::RefreshBatch);
  const SampleStatus status(owner);
  EXPECT_EQ(registry.Find(typeid(SampleStatus)), &SampleStatus::RefreshBatch);
}

TEST(BatchRefresherRegistry, AClassWithoutEntryFindsNothing) {
  EXPECT_EQ(BatchRefresherRegistry::Instance().Find(typeid(NeverRegistered)), nullptr);
  // Instance returns the same object on every call.
  EXPECT_EQ(&BatchRefresherRegistry::Instance(), &BatchRefresherRegistry::Instance());
}

}  // namespace
}  // namespace API
