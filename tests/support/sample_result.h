#ifndef TRELLIMOND_TESTS_SUPPORT_SAMPLE_RESULT_H_
#define TRELLIMOND_TESTS_SUPPORT_SAMPLE_RESULT_H_

// Result classes for tests of refreshes: each keeps one value refreshed with
// its own command addressed with an owner's id, and counts how often a value
// was applied, so a test can tell refreshed objects from untouched ones.
//   SampleCounters  "Sample.GetCounters"  reply value INT64[counter]
//   SampleStatus    "Sample.GetStatus"    reply value STRING[status]
// UnregisteredResult has no batch refresher.

#include <cstdint>
#include <string>
#include <utility>

#include "api/base/abstract_refreshable_result.h"
#include "api/base/refreshable_result_impl.h"
#include "api/base/type_name.h"
#include "rpc/client_object.h"
#include "rpc/command_name.h"
#include "rpc/recursive_attribute.h"

QUORVANE_COMMAND(Sample, GetCounters)
QUORVANE_COMMAND(Sample, GetStatus)

namespace API {
class SampleCounters;
class SampleStatus;
class UnregisteredResult;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::SampleCounters, "class API::SampleCounters")
TRELLIMOND_TYPE_NAME(API::SampleStatus, "class API::SampleStatus")
TRELLIMOND_TYPE_NAME(API::UnregisteredResult, "class API::UnregisteredResult")

namespace API {

// The object whose id and client a sample result's commands use.
class SampleOwner : public Quorvane::RPC::ClientObject<SampleOwner> {
 public:
  using ClientObject::ClientObject;
};

// Keeps the customisation members private, as result classes do.
template <class Self, class Command, class Item>
class SampleResult : public AbstractRefreshableResult, public RefreshableResultImpl<Self, Command> {
 public:
  SampleResult(const SampleOwner& owner, std::string name)
      : AbstractRefreshableResult(nullptr, std::move(name)), owner_(owner) {}

  const Item& ValueGet() const { return value_; }
  int AppliedGet() const { return applied_; }

 protected:
  bool Initialize() override { return true; }
  bool Finalize() override { return true; }
  void RefreshImpl() override { this->RefreshSingle(); }

 private:
  friend class RefreshableResultImpl<Self, Command>;
  using RefreshItem = Item;

  static Item RefreshItemDecode(const Quorvane::RPC::RecursiveAttribute& value) {
    Item item{};
    Read(value, item);
    return item;
  }
  const SampleOwner& RefreshOwnerGet() const { return owner_; }
  void RefreshItemApply(const Item& item) {
    value_ = item;
    ++applied_;
  }

  static void Read(const Quorvane::RPC::RecursiveAttribute& value, int64_t& out) {
    Quorvane::RPC::readInt64Attribute(value, out);
  }
  static void Read(const Quorvane::RPC::RecursiveAttribute& value, std::string& out) {
    Quorvane::RPC::readStringAttribute(value, out);
  }

  const SampleOwner& owner_;
  Item value_{};
  int applied_ = 0;
};

class SampleCounters : public SampleResult<SampleCounters, Quorvane::Communication::Sample::GetCounters, int64_t> {
  TRELLIMOND_OBJECT_TYPE(SampleCounters)

 public:
  explicit SampleCounters(const SampleOwner& owner) : SampleResult(owner, "SampleCounters") {}
};

class SampleStatus : public SampleResult<SampleStatus, Quorvane::Communication::Sample::GetStatus, std::string> {
  TRELLIMOND_OBJECT_TYPE(SampleStatus)

 public:
  explicit SampleStatus(const SampleOwner& owner) : SampleResult(owner, "SampleStatus") {}
};

class UnregisteredResult : public AbstractRefreshableResult {
  TRELLIMOND_OBJECT_TYPE(UnregisteredResult)

 public:
  UnregisteredResult() : AbstractRefreshableResult(nullptr, "UnregisteredResult") {}

 protected:
  bool Initialize() override { return true; }
  bool Finalize() override { return true; }
};

}  // namespace API

#endif  // TRELLIMOND_TESTS_SUPPORT_SAMPLE_RESULT_H_
