#include "api/base/counted_instance.h"

#include <exception>
#include <iostream>
#include <map>

namespace API {

namespace {

// Address → id of every live instance, ordered by address for the report.
struct LiveInstances {
  std::map<const CountedInstance*, uint64_t> ids;
  uint64_t next_id = 1;
};

// Never destroyed: instances released after the report (by statics that
// outlive the guard) still unregister.
LiveInstances& Registry() {
  static LiveInstances* const registry = new LiveInstances;
  return *registry;
}

void WriteLeakReport(const LiveInstances& registry) {
  std::ostream& out = std::cerr;
  out << std::endl;
  out << "*** Leaks detected! ***" << std::endl;
  for (const auto& entry : registry.ids) {
    out << static_cast<const void*>(entry.first) << ' ' << entry.first->InstanceTypeNameGet() << std::endl;
  }
  out << std::endl;
  out.flush();
}

// Writes the report when it is destroyed at process exit.
class LeakReportGuard {
 public:
  LeakReportGuard() = default;
  LeakReportGuard(const LeakReportGuard&) = delete;
  LeakReportGuard& operator=(const LeakReportGuard&) = delete;
  ~LeakReportGuard() {
    const LiveInstances& registry = Registry();
    if (registry.ids.empty()) return;
    try {
      WriteLeakReport(registry);
    } catch (const std::exception&) {
      // The error stream is all the report has; there is nowhere to say more.
    }
  }
};

// Creates the guard on first use. After the guard has been destroyed this
// still returns without touching it.
void TouchReportGuard() { static const LeakReportGuard guard; }

// Created at load, the registry first: the guard is destroyed after every
// function-local static that is created later, whatever objects they own.
[[maybe_unused]] const bool kCreatedAtLoad = (Registry(), TouchReportGuard(), true);

uint64_t Register(const CountedInstance* instance) {
  LiveInstances& registry = Registry();
  TouchReportGuard();
  const uint64_t id = registry.next_id++;
  registry.ids[instance] = id;
  return id;
}

}  // namespace

CountedInstance::CountedInstance() : instance_id_(Register(this)) {}

CountedInstance::~CountedInstance() noexcept(false) {
  LiveInstances& registry = Registry();
  TouchReportGuard();
  registry.ids.erase(this);
}

bool CountedInstance::IsAlive(const CountedInstance* instance, uint64_t id) {
  const LiveInstances& registry = Registry();
  const auto found = registry.ids.find(instance);
  return found != registry.ids.end() && found->second == id;
}

bool CountedInstance::IsRegistered(const CountedInstance* instance) {
  const LiveInstances& registry = Registry();
  return registry.ids.find(instance) != registry.ids.end();
}

size_t CountedInstance::LiveCountGet() { return Registry().ids.size(); }

}  // namespace API
