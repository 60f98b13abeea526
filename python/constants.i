// The module constants, in the order the module installs them: the values
// of the API's enumerations (<Enumeration>_<Enumerator>, nested ones
// <Class>_<Enumeration>_<Enumerator>), the frame-size defaults and the
// default connect time-out. Where the enumeration is declared in the API,
// the value is taken from it, so that the two cannot drift apart.

%{
#include "api/base/description_format.h"
#include "api/base/enumerations.h"
#include "api/schedule/schedule_group_status.h"
#include "api/server/physical_interface_type.h"
#include "api/server/trellimond_port_result_rx_data.h"
#include "api/trellimond.h"
#include "api/tx/abstract_modifier.h"
#include "api/tx/frame_size_modifier_growing.h"
#include "api/tx/stream_runtime_status.h"
#include "api/tx/tag_format.h"
%}

%constant int ResultDataType_Cumulative = API::ResultDataType_Cumulative;
%constant int ResultDataType_Interval = API::ResultDataType_Interval;
%constant int FrameTagType_TimeStamp = API::FrameTagType_TimeStamp;
%constant int FrameTagType_SequenceNumber = API::FrameTagType_SequenceNumber;
%constant int TimeStampFormat_Microseconds = API::TimeStampFormat_Microseconds;
%constant int TimeStampFormat_Microseconds_CRC = API::TimeStampFormat_Microseconds_CRC;
%constant int TimeStampFormat_TenNanoseconds = API::TimeStampFormat_TenNanoseconds;
%constant int SequenceNumberFormat_SequenceNumber_0 = API::SequenceNumberFormat_SequenceNumber_0;
%constant int SequenceNumberFormat_SequenceNumber_0_CRC = API::SequenceNumberFormat_SequenceNumber_0_CRC;
%constant int LinkStatus_Offline = API::LinkStatus_Offline;
%constant int LinkStatus_Online = API::LinkStatus_Online;
%constant int LinkStatus_Unplugged = API::LinkStatus_Unplugged;
%constant int LinkStatus_Unknown = API::LinkStatus_Unknown;
%constant int LinkType_Ethernet = API::LinkType_Ethernet;
%constant int LinkType_USB = API::LinkType_USB;
%constant int PhysicalInterfaceType_Trunk = API::PhysicalInterfaceType_Trunk;
%constant int PhysicalInterfaceType_NonTrunk = API::PhysicalInterfaceType_NonTrunk;
%constant int PhysicalInterfaceType_NonTrunkUSB = API::PhysicalInterfaceType_NonTrunkUSB;
%constant int IGMPVersion_IGMPv1 = 1;
%constant int IGMPVersion_IGMPv2 = 2;
%constant int IGMPVersion_IGMPv3 = 3;
%constant int MLDVersion_MLDv1 = 1;
%constant int MLDVersion_MLDv2 = 2;
%constant int MulticastSourceFilter_Exclude = 0;
%constant int MulticastSourceFilter_Include = 1;
%constant int RetransmissionPolicy_Unknown = API::RetransmissionPolicy_Unknown;
%constant int RetransmissionPolicy_RfcSuggested = API::RetransmissionPolicy_RfcSuggested;
%constant int RetransmissionPolicy_FixedTiming = API::RetransmissionPolicy_FixedTiming;
%constant int TimeUnit_Seconds = API::TimeUnit_Seconds;
%constant int TimeUnit_Milliseconds = API::TimeUnit_Milliseconds;
%constant int TimeUnit_Microseconds = API::TimeUnit_Microseconds;
%constant int TimeUnit_Nanoseconds = API::TimeUnit_Nanoseconds;
%constant int DescriptionFormat_PlainText = API::DescriptionFormat_PlainText;
%constant long long Trellimond_DefaultTimeout = API::Trellimond::kDefaultTimeout;
%constant int StreamRuntimeStatus_transmit_error_status_UNKNOWN =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_status::UNKNOWN);
%constant int StreamRuntimeStatus_transmit_error_status_NONE =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_status::NONE);
%constant int StreamRuntimeStatus_transmit_error_status_OUT_OF_RESOURCES =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_status::OUT_OF_RESOURCES);
%constant int StreamRuntimeStatus_transmit_error_source_UNKNOWN =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_source::UNKNOWN);
%constant int StreamRuntimeStatus_transmit_error_source_NONE =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_source::NONE);
%constant int StreamRuntimeStatus_transmit_error_source_INTERFACE_HARDWARE =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_source::INTERFACE_HARDWARE);
%constant int StreamRuntimeStatus_transmit_error_source_SCHEDULING_CONFLICT =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_source::SCHEDULING_CONFLICT);
%constant int StreamRuntimeStatus_transmit_error_source_TXUSER =
    static_cast<int>(API::StreamRuntimeStatus::transmit_error_source::TXUSER);
%constant int StreamRuntimeStatus_transmit_status_UNKNOWN =
    static_cast<int>(API::StreamRuntimeStatus::transmit_status::UNKNOWN);
%constant int StreamRuntimeStatus_transmit_status_INACTIVE =
    static_cast<int>(API::StreamRuntimeStatus::transmit_status::INACTIVE);
%constant int StreamRuntimeStatus_transmit_status_ACTIVE =
    static_cast<int>(API::StreamRuntimeStatus::transmit_status::ACTIVE);
%constant int TCPConnectionState_CLOSED = 1;
%constant int TCPConnectionState_LISTEN = 2;
%constant int TCPConnectionState_SYN_RECEIVED = 3;
%constant int TCPConnectionState_SYN_SENT = 4;
%constant int TCPConnectionState_ESTABLISHED = 5;
%constant int TCPConnectionState_FIN_WAIT_1 = 6;
%constant int TCPConnectionState_FIN_WAIT_2 = 7;
%constant int TCPConnectionState_CLOSING = 8;
%constant int TCPConnectionState_CLOSE_WAIT = 9;
%constant int TCPConnectionState_LAST_ACK = 10;
%constant int TCPConnectionState_TIME_WAIT = 11;
%constant int TCPCongestionAvoidanceAlgorithm__None = 0;
%constant int TCPCongestionAvoidanceAlgorithm_NewReno = 1;
%constant int TCPCongestionAvoidanceAlgorithm_NewRenoWithCubic = 2;
%constant int TCPCongestionAvoidanceAlgorithm_Sack = 3;
%constant int TCPCongestionAvoidanceAlgorithm_SackWithCubic = 4;
%constant int HTTPRequestMethod_Undefined = 0;
%constant int HTTPRequestMethod_Options = 1;
%constant int HTTPRequestMethod_Get = 2;
%constant int HTTPRequestMethod_Head = 3;
%constant int HTTPRequestMethod_Post = 4;
%constant int HTTPRequestMethod_Put = 5;
%constant int HTTPRequestMethod_Delete = 6;
%constant int HTTPRequestMethod_Trace = 7;
%constant int HTTPRequestStatus_Configuration = 0;
%constant int HTTPRequestStatus_Scheduled = 1;
%constant int HTTPRequestStatus_Connecting = 2;
%constant int HTTPRequestStatus_Running = 3;
%constant int HTTPRequestStatus_Finished = 4;
%constant int HTTPRequestStatus_Stopped = 5;
%constant int HTTPRequestStatus_Error = 6;
%constant int HTTPMultiClientStatus_Configuration = 0;
%constant int HTTPMultiClientStatus_Scheduled = 1;
%constant int HTTPMultiClientStatus_Running = 2;
%constant int HTTPMultiClientStatus_Finished = 3;
%constant int HTTPMultiClientStatus_Stopped = 4;
%constant int HTTPRequestType_Size = 0;
%constant int HTTPRequestType_Duration = 1;
%constant int HTTPSessionInfo_Role_Client = 0;
%constant int HTTPSessionInfo_Role_Server = 1;
%constant int HTTPMultiServerStatus_Stopped = 0;
%constant int HTTPMultiServerStatus_Started = 1;
%constant int HTTPClient_RequestStartType_Direct = 0;
%constant int HTTPClient_RequestStartType_Scheduled = 1;
%constant int HTTPServerStatus_Running = 0;
%constant int HTTPServerStatus_Stopped = 1;
%constant int HTTPServerStatus_Error = 2;
%constant int HTTPServerStatus_Unknown = 3;
%constant int EthernetEncoding_SNAP = 0;
%constant int EthernetEncoding_DIX = 1;
%constant int PPPoEStatus_Initial = 0;
%constant int PPPoEStatus_Discovering = 1;
%constant int PPPoEStatus_Requesting = 2;
%constant int PPPoEStatus_SessionActive = 3;
%constant int PPPoEStatus_Terminated = 4;
%constant int ModifierType_GrowingSize = API::ModifierType_GrowingSize;
%constant int ModifierType_RandomSize = API::ModifierType_RandomSize;
%constant int ModifierType_MultiBurst = API::ModifierType_MultiBurst;
%constant int ModifierType_NormalDistributionTiming = API::ModifierType_NormalDistributionTiming;
%constant int FrameSizeModifier_DEFAULT_MIN_SIZE = API::FrameSizeModifier::DEFAULT_MIN_SIZE;
%constant int FrameSizeModifier_DEFAULT_MAX_SIZE = API::FrameSizeModifier::DEFAULT_MAX_SIZE;
%constant int FrameSizeModifierGrowing_DEFAULT_ITERATION = API::FrameSizeModifierGrowing::DEFAULT_ITERATION;
%constant int FrameSizeModifierGrowing_DEFAULT_STEP_SIZE = API::FrameSizeModifierGrowing::DEFAULT_STEP_SIZE;
%constant int TrellimondPortResultRxData_CounterType_RxBroadcast = API::TrellimondPortResultRxData::RxBroadcast;
%constant int TrellimondPortResultRxData_CounterType_RxUnicast = API::TrellimondPortResultRxData::RxUnicast;
%constant int TrellimondPortResultRxData_CounterType_RxAll = API::TrellimondPortResultRxData::RxAll;
%constant int ScheduleGroupStatus_Configuration = API::ScheduleGroupStatus_Configuration;
%constant int ScheduleGroupStatus_Prepared = API::ScheduleGroupStatus_Prepared;
%constant int ScheduleGroupStatus_Started = API::ScheduleGroupStatus_Started;
%constant int ScheduleGroupStatus_Stopped = API::ScheduleGroupStatus_Stopped;
%constant int ScheduleGroupStatus_Error = API::ScheduleGroupStatus_Error;
%constant int LogLevel_Debug = 0;
%constant int LogLevel_Info = 1;
%constant int LogLevel_Warning = 2;
%constant int LogLevel_Error = 3;
%constant int LogLevel_Critical = 4;
%constant int DeviceStatus_Unavailable = 0;
%constant int DeviceStatus_Available = 1;
%constant int DeviceStatus_Reserved = 2;
%constant int DeviceStatus_Starting = 3;
%constant int DeviceStatus_Running = 4;
%constant int CapabilityValue_Type_BOOLEAN = 0;
%constant int CapabilityValue_Type_INTEGER = 1;
%constant int CapabilityValue_Type_STRING = 2;
%constant int DeviceOsType_Android = 0;
%constant int DeviceOsType_iOS = 1;
%constant int DeviceOsType_OSx = 2;
%constant int DeviceOsType_Linux = 3;
%constant int DeviceOsType_Windows = 4;
%constant int DeviceOsType_Unknown = 5;
%constant int NetworkInterfaceType_Unknown = 0;
%constant int NetworkInterfaceType_Loopback = 1;
%constant int NetworkInterfaceType_Ethernet = 2;
%constant int NetworkInterfaceType_WiFi = 3;
