"""The module itself: constants, cvar, the exception classes and the
translation of errors into them."""

import subprocess
import sys

import pytest

import trellimondll
from trellimondll import _trellimond as T

CONSTANTS = {
    "ResultDataType_Interval": 1, "FrameTagType_SequenceNumber": 1, "TimeStampFormat_TenNanoseconds": 2,
    "SequenceNumberFormat_SequenceNumber_0_CRC": 1, "LinkStatus_Unknown": 3, "LinkType_USB": 1,
    "PhysicalInterfaceType_NonTrunkUSB": 2, "IGMPVersion_IGMPv1": 1, "MLDVersion_MLDv2": 2,
    "MulticastSourceFilter_Include": 1, "RetransmissionPolicy_FixedTiming": 2, "TimeUnit_Nanoseconds": 3,
    "DescriptionFormat_PlainText": 0, "Trellimond_DefaultTimeout": 10000000000,
    "StreamRuntimeStatus_transmit_error_status_UNKNOWN": -1,
    "StreamRuntimeStatus_transmit_error_source_TXUSER": 3, "StreamRuntimeStatus_transmit_status_UNKNOWN": -1,
    "TCPConnectionState_CLOSED": 1, "TCPConnectionState_TIME_WAIT": 11, "TCPCongestionAvoidanceAlgorithm__None": 0,
    "HTTPRequestMethod_Trace": 7, "HTTPRequestStatus_Error": 6, "HTTPMultiClientStatus_Stopped": 4,
    "HTTPRequestType_Duration": 1, "HTTPSessionInfo_Role_Server": 1, "HTTPMultiServerStatus_Started": 1,
    "HTTPClient_RequestStartType_Scheduled": 1, "HTTPServerStatus_Unknown": 3, "EthernetEncoding_DIX": 1,
    "PPPoEStatus_Terminated": 4, "ModifierType_NormalDistributionTiming": 3,
    "FrameSizeModifier_DEFAULT_MIN_SIZE": 60, "FrameSizeModifier_DEFAULT_MAX_SIZE": 1514,
    "FrameSizeModifierGrowing_DEFAULT_ITERATION": 1, "FrameSizeModifierGrowing_DEFAULT_STEP_SIZE": 1,
    "TrellimondPortResultRxData_CounterType_RxAll": 2, "ScheduleGroupStatus_Error": 4, "LogLevel_Critical": 4,
    "DeviceStatus_Running": 4, "CapabilityValue_Type_STRING": 2, "DeviceOsType_Unknown": 5,
    "NetworkInterfaceType_WiFi": 3, "QUORVANE_COMPAT_HAS_CXX11": 0,
}


@pytest.mark.parametrize("name,value", sorted(CONSTANTS.items()))
def test_constants(name, value):
    assert getattr(T, name) == value


def test_cvar_reads_and_refuses_writes():
    cvar = T.cvar
    assert (cvar.MAX_U_INT16, cvar.MAX_U_INT32, cvar.MAX_U_INT64) == (65535, 2**32 - 1, 2**64 - 1)
    assert (cvar.MAX_INT16, cvar.MAX_INT32, cvar.MAX_INT64) == (32767, 2**31 - 1, 2**63 - 1)
    assert repr(cvar) == "<Swig global variables>"
    assert str(cvar) == "(MAX_INT64, MAX_INT32, MAX_INT16, MAX_U_INT64, MAX_U_INT32, MAX_U_INT16)"
    with pytest.raises(AttributeError, match=r"^Variable MAX_INT32 is read-only\.$"):
        cvar.MAX_INT32 = 1
    assert cvar.MAX_INT32 == 2**31 - 1
    for action in (lambda: cvar.NOPE, lambda: setattr(cvar, "NOPE", 1)):
        with pytest.raises(AttributeError, match=r"^Unknown C global variable 'NOPE'$"):
            action()


PUBLIC = ["TechnicalError", "DomainError", "ConfigError", "InitializationError", "InProgressError",
          "AddressResolutionFailed", "DHCPFailed", "RouterRequired", "RouterSolicitationFailed",
          "TCPAlreadyConnected", "TCPConnectionRefused", "TCPConnectionTimout", "TCPConnectionResetByPeer",
          "TCPConnectionAborted", "PortNumberAlreadyUsed", "TrellimondServerUnreachable",
          "AssemblariumUnreachable", "TrellimondServerIncompatible", "UnsupportedFeature", "ResponseTimeout"]


@pytest.mark.parametrize("name", PUBLIC)
def test_exception_classes(name):
    cls = getattr(trellimondll, name)
    assert issubclass(cls, trellimondll.TrellimondAPIException) and issubclass(cls, Exception)
    plain, with_info = cls(), cls("some info")
    assert plain.getPublicName() == name and with_info.getInfo() == "some info"
    assert with_info.what() == with_info.getMessage()


def test_exception_hierarchy_and_setters():
    assert issubclass(trellimondll.PortNumberAlreadyUsed, trellimondll.ConfigError)
    assert issubclass(trellimondll.TCPConnectionTimout, trellimondll.InitializationError)
    assert issubclass(trellimondll.ConfigError, trellimondll.DomainError)
    error = trellimondll.ConfigError("x")
    error.setPublicName("Renamed")
    assert error.getPublicName() == "Renamed"
    before = error.getMessage()
    error.setPrivateName("Other")
    assert error.getPublicName() == "Renamed" and error.getMessage() != before
    with pytest.raises(TypeError, match=r"^in method 'TrellimondAPIException_setServer', argument 2 of type "
                                        r"'std::string const &'$"):
        T.TrellimondAPIException_setServer(error, 1)
    with pytest.raises(ValueError, match=r"^invalid null reference in method 'TrellimondAPIException_setInfo', "
                                         r"argument 2 of type 'std::string const &'$"):
        T.TrellimondAPIException_setInfo(error, None)
    with pytest.raises(TypeError, match=r"^in method 'TrellimondAPIException_getInfo', argument 1 of type "
                                        r"'API::Exception const \*'$"):
        T.TrellimondAPIException_getInfo(1)


def test_constructor_overloads():
    prototypes = ("Wrong number or type of arguments for overloaded function 'new_TechnicalError'.\n"
                  "  Possible C/C++ prototypes are:\n"
                  "    API::TechnicalError::TechnicalError()\n"
                  "    API::TechnicalError::TechnicalError(std::string const &)\n")
    with pytest.raises(TypeError) as wrong:
        T.new_TechnicalError(1)
    assert str(wrong.value) == prototypes
    with pytest.raises(TypeError) as many:
        T.new_TechnicalError("a", "b")
    assert str(many.value) == "new_TechnicalError expected at most 1 arguments, got 2\nAdditional information:\n" + prototypes


def test_importing_creates_no_root_and_no_thread():
    code = ("import threading, trellimondll\n"
            "assert threading.active_count() == 1\n"
            "from trellimondll import _trellimond as T\n"
            "assert T.Trellimond_DefaultTimeout == 10000000000\n")
    subprocess.run([sys.executable, "-c", code], check=True, timeout=60)
