#ifndef TRELLIMOND_API_SERVER_SERVICE_INFO_H_
#define TRELLIMOND_API_SERVER_SERVICE_INFO_H_

// The constant texts that describe the service behind a connection (see the
// class comment). Each kind of service supplies the five fetches; this base
// asks each text at most once per object and keeps it, also when it is
// empty, and prints the five as the attributes "Type", "Series", "Version",
// "MachineID" and "ServiceID".
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <optional>
#include <string>

#include "api/base/abstract_object.h"

namespace API {

/// The constant texts that identify the service behind a connection: its
/// type, series, version, machine id and service id. Each text is asked of
/// the service on first use and kept; a failed request keeps nothing, so
/// the next call asks again. Its server or hub makes it and owns it.
class ServiceInfo : public AbstractObject {
 public:
  /// The type of service, asked on the first call and kept.
  ///
  /// :return: the type text
  /// :rtype: str
  /// :raises TrellimondAPIException: the API exception of an error that the
  ///     service reports (nothing is kept then)
  std::string TypeGet();
  /// The series of the service, asked on the first call and kept.
  ///
  /// :return: the series text
  /// :rtype: str
  /// :raises TrellimondAPIException: the API exception of an error that the
  ///     service reports (nothing is kept then)
  std::string SeriesGet();
  /// The version of the service, asked on the first call and kept.
  ///
  /// :return: the version text
  /// :rtype: str
  /// :raises TrellimondAPIException: the API exception of an error that the
  ///     service reports (nothing is kept then)
  std::string VersionGet();
  /// The id of the machine that runs the service, asked on the first call
  /// and kept.
  ///
  /// :return: the machine id text
  /// :rtype: str
  /// :raises TrellimondAPIException: the API exception of an error that the
  ///     service reports (nothing is kept then)
  std::string MachineIDGet();
  /// The id of the service, asked on the first call and kept.
  ///
  /// :return: the service id text
  /// :rtype: str
  /// :raises TrellimondAPIException: the API exception of an error that the
  ///     service reports (nothing is kept then)
  std::string ServiceIDGet();

 protected:
  ServiceInfo(MetaData* parent, std::string name);
  ~ServiceInfo() noexcept(false) override;

  // Registers the five attributes. Returns true.
  bool Initialize() override;
  // Nothing to undo. Returns true.
  bool Finalize() override;

  virtual std::string TypeFetch() = 0;
  virtual std::string SeriesFetch() = 0;
  virtual std::string VersionFetch() = 0;
  virtual std::string MachineIDFetch() = 0;
  virtual std::string ServiceIDFetch() = 0;

 private:
  // The cached text, fetched with `fetch` when unset.
  std::string Cached(std::optional<std::string>& cache, std::string (ServiceInfo::*fetch)());

  std::optional<std::string> type_;
  std::optional<std::string> series_;
  std::optional<std::string> version_;
  std::optional<std::string> machine_id_;
  std::optional<std::string> service_id_;
};

}  // namespace API

TRELLIMOND_TYPE_NAME(API::ServiceInfo, "class API::ServiceInfo")

#endif  // TRELLIMOND_API_SERVER_SERVICE_INFO_H_
