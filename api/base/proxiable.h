#ifndef TRELLIMOND_API_BASE_PROXIABLE_H_
#define TRELLIMOND_API_BASE_PROXIABLE_H_

// Marks a concrete API class that scripts hold (T is the class itself). It
// has no operations and holds nothing the library uses.
//
// Thread-safety: stateless.

namespace proxy {

template <class T>
class Proxiable {};

}  // namespace proxy

#endif  // TRELLIMOND_API_BASE_PROXIABLE_H_
