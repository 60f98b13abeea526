#ifndef TRELLIMOND_API_COMMANDS_DHCPV6_STAGE_SETTINGS_H_
#define TRELLIMOND_API_COMMANDS_DHCPV6_STAGE_SETTINGS_H_

// The retransmission settings of a DHCPv6 client, one per message exchange
// (stage) and kind of setting: X(Stage, Setting, Type) for each of the
// twenty. The times (InitialTimeout, MaxTimeout, MaxDuration) are
// nanoseconds; MaxRetries counts retransmissions. Each setting has the
// commands "DHCPv6.Set<Stage><Setting>" and "DHCPv6.Get<Stage><Setting>" and
// the client's operations <Stage><Setting>Set and <Stage><Setting>Get.
//
// Kept free of includes and declarations so that the binding's interface
// files can read it too.

#define TRELLIMOND_DHCPV6_STAGE_SETTINGS(X)  \
  X(Solicit, InitialTimeout, int64_t)       \
  X(Solicit, MaxTimeout, int64_t)           \
  X(Solicit, MaxRetries, int32_t)           \
  X(Solicit, MaxDuration, int64_t)          \
  X(Request, InitialTimeout, int64_t)       \
  X(Request, MaxTimeout, int64_t)           \
  X(Request, MaxRetries, int32_t)           \
  X(Request, MaxDuration, int64_t)          \
  X(Confirm, InitialTimeout, int64_t)       \
  X(Confirm, MaxTimeout, int64_t)           \
  X(Confirm, MaxRetries, int32_t)           \
  X(Confirm, MaxDuration, int64_t)          \
  X(Renew, InitialTimeout, int64_t)         \
  X(Renew, MaxTimeout, int64_t)             \
  X(Renew, MaxRetries, int32_t)             \
  X(Renew, MaxDuration, int64_t)            \
  X(Inform, InitialTimeout, int64_t)        \
  X(Inform, MaxTimeout, int64_t)            \
  X(Inform, MaxRetries, int32_t)            \
  X(Inform, MaxDuration, int64_t)

#endif  // TRELLIMOND_API_COMMANDS_DHCPV6_STAGE_SETTINGS_H_
