/*
 * Keeps a SchedulableObject's schedules as owned children in creation order and applies start,
 * stop, removal and listing to them. ServerGet finds the server by walking up the parent chain.
 * The destructor and Finalize both release whatever the list still holds.
 */
#include "api/schedule/schedulable_object.h"

#include <stdexcept>

#include "api/server/trellimond_server.h"

namespace API {

SchedulableObject::SchedulableObject(MetaData* parent, std::string name) : AbstractObject(parent, std::move(name)) {}

SchedulableObject::~SchedulableObject() noexcept { ReleaseChildren(schedules_); }

void SchedulableObject::ScheduleStart() {
  // A throw from one schedule ends the loop, so the schedules after it are not started.
  for (const ChildObject<Schedule>& holder : schedules_) holder.get()->Start();
}

void SchedulableObject::ScheduleStop() {
  for (const ChildObject<Schedule>& holder : schedules_) holder.get()->Stop();
}

void SchedulableObject::ScheduleRemove(Schedule* schedule) { RemoveChild(schedules_, schedule); }

void SchedulableObject::ScheduleRemoveAll() { ReleaseChildren(schedules_); }

std::vector<Schedule*> SchedulableObject::ScheduleGet() const {
  std::vector<Schedule*> schedules;
  schedules.reserve(schedules_.size());
  for (const ChildObject<Schedule>& holder : schedules_) schedules.push_back(holder.get());
  return schedules;
}

TrellimondServer* SchedulableObject::ServerGet() const {
  // The walk begins at the parent, not at this object, and stops at the first ancestor that is a
  // TrellimondServer.
  for (AbstractObject* ancestor = ParentGet(); ancestor != nullptr; ancestor = ancestor->ParentGet()) {
    if (auto* server = dynamic_cast<TrellimondServer*>(ancestor)) return server;
  }
  throw std::runtime_error("There is no server");
}

bool SchedulableObject::Initialize() { return true; }

bool SchedulableObject::Finalize() {
  ReleaseChildren(schedules_);
  return true;
}

}  // namespace API
