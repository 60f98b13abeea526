/*
 * Holds a reported user name and the borrowed interface it belongs to. Initialize publishes the
 * name as the "Name" attribute, and Finalize has nothing remote to undo.
 */
#include "api/server/user.h"

#include <utility>

#include "api/server/trellimond_interface.h"

namespace API {

User::User(TrellimondInterface* interface, std::string name)
    : AbstractObject(interface, "User"), name_(std::move(name)), interface_(interface) {}

User::~User() noexcept(false) = default;

std::string User::NameGet() const { return name_; }

TrellimondInterface* User::InterfaceGet() const { return interface_; }

bool User::Initialize() {
  AttributeRegister("Name", &User::NameGet);
  return true;
}

bool User::Finalize() { return true; }

}  // namespace API
