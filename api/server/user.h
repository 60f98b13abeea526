#ifndef TRELLIMOND_API_SERVER_USER_H_
#define TRELLIMOND_API_SERVER_USER_H_

// A user name that the server reports as working on one of its test
// interfaces (see the class comment). Its place in descriptions is under the
// interface; its owner is the server. It has no remote id.
//
// Thread-safety: not thread-safe (caller's thread), as every tree object.

#include <string>

#include "api/base/abstract_object.h"
#include "api/base/proxiable.h"
#include "api/base/type_name.h"

namespace API {
class User;
class TrellimondInterface;
}  // namespace API

TRELLIMOND_TYPE_NAME(API::User, "class API::User")

namespace API {

/// Someone whom the server reports as working on one of its test
/// interfaces. A snapshot that sends nothing: TrellimondServer.UsersGet()
/// makes a new set each time and destroys the set before, whose handles then
/// raise ReferenceError.
class User : public AbstractObject, public proxy::Proxiable<User> {
  TRELLIMOND_OBJECT_TYPE(User)

 public:
  // The user `name` of `interface` (borrowed; the interface outlives the
  // user). Only the server's UsersGet constructs users.
  User(TrellimondInterface* interface, std::string name);
  ~User() noexcept(false) override;

  /// The user name as the server reported it (such as "user@host").
  ///
  /// :return: the user name
  /// :rtype: str
  std::string NameGet() const;
  /// The test interface the user works on.
  ///
  /// :return: the test interface (borrowed: owned by its physical
  ///     interface)
  /// :rtype: TrellimondInterface
  TrellimondInterface* InterfaceGet() const;

 protected:
  // Registers the attribute "Name". Returns true.
  bool Initialize() override;
  // Nothing to undo on the server. Returns true.
  bool Finalize() override;

 private:
  std::string name_;
  TrellimondInterface* interface_;
};

}  // namespace API

#endif  // TRELLIMOND_API_SERVER_USER_H_
