/*
 * Caches the five texts that describe a service, once per object: each getter calls its pure
 * virtual fetch on first use and returns the stored copy afterwards. Initialize exposes the five
 * getters as attributes.
 */
#include "api/server/service_info.h"

#include <utility>

namespace API {

ServiceInfo::ServiceInfo(MetaData* parent, std::string name) : AbstractObject(parent, std::move(name)) {}

ServiceInfo::~ServiceInfo() noexcept(false) = default;

std::string ServiceInfo::TypeGet() { return Cached(type_, &ServiceInfo::TypeFetch); }

std::string ServiceInfo::SeriesGet() { return Cached(series_, &ServiceInfo::SeriesFetch); }

std::string ServiceInfo::VersionGet() { return Cached(version_, &ServiceInfo::VersionFetch); }

std::string ServiceInfo::MachineIDGet() { return Cached(machine_id_, &ServiceInfo::MachineIDFetch); }

std::string ServiceInfo::ServiceIDGet() { return Cached(service_id_, &ServiceInfo::ServiceIDFetch); }

bool ServiceInfo::Initialize() {
  AttributeRegister("Type", &ServiceInfo::TypeGet);
  AttributeRegister("Series", &ServiceInfo::SeriesGet);
  AttributeRegister("Version", &ServiceInfo::VersionGet);
  AttributeRegister("MachineID", &ServiceInfo::MachineIDGet);
  AttributeRegister("ServiceID", &ServiceInfo::ServiceIDGet);
  return true;
}

bool ServiceInfo::Finalize() { return true; }

std::string ServiceInfo::Cached(std::optional<std::string>& cache, std::string (ServiceInfo::*fetch)()) {
  // The cache is assigned only after the fetch returns, so a throwing fetch leaves it unset and
  // the next call asks again; an empty text is kept like any other.
  if (!cache) cache = (this->*fetch)();
  return *cache;
}

}  // namespace API
