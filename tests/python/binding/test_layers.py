"""The Python functions of a port's layer configurations (Ethernet, VLAN
tags, PPPoE with PPP and its protocols, IPv4, IPv6, DHCP and DHCPv6):
their names, argument conversion and its texts, handles of objects that
their owners have since destroyed, the refused destroy functions, and what
the calls send to and make of a virtual server whose replies the tests
script."""

import os

import pytest

import trellimondll
from trellimondll import _trellimond as T
from expectations import in_method as method, logged as sent, not_owned, null_reference, raised
from layer_stack import (LAYER_COMMANDS, PPP_ID, Stack, answer, arguments, connect, error, receiver, refuse,
                         script_stack, stats)
from virtual_server import int32, int64, lst, text

NAMES = [line.strip() for line in open(os.path.join(os.path.dirname(__file__), "layer_function_names.txt"))
         if line.strip()]
TREE_CLASSES = ["Layer2Configuration", "EthernetConfiguration", "Layer25Configuration", "VLANTag",
                "Layer3Configuration", "IPv4Configuration", "IPv6Configuration", "DHCPv4Protocol",
                "DHCPv4SessionInfo", "DHCPv6Protocol", "DHCPv6SessionInfo", "PPPoEClient", "PPPProtocol",
                "PAPProtocol", "CHAPProtocol", "IPv4CPProtocol", "IPv6CPProtocol"]


# Optional commands that the virtual server's model serves but these tests
# take as missing, to see what the library does without them.
ABSENT = ("DHCPv4.GetBroadcastFlag", "DHCPv4.SetBroadcastFlag")


@pytest.fixture
def stack(root, virtual_server, control):
    script_stack(control)
    stack = Stack(connect(root, virtual_server, control, *LAYER_COMMANDS, absent=ABSENT))
    control.clear_requests()
    return stack


def test_every_function_is_present_and_tree_objects_have_no_constructor_or_destructor():
    missing = [name for name in NAMES if not callable(getattr(T, name, None))]
    assert not missing
    for name in TREE_CLASSES:
        assert not hasattr(T, "new_" + name) and not hasattr(T, "delete_" + name), name
    assert callable(T.delete_PPPAuthProtocol) and callable(T.delete_PPPNetworkControlProtocol)


def contract_cases(s):
    """(call, exception, message) of argument errors: nothing reaches the API."""
    return [
        (lambda: T.VLANTag_IDSet(s.vlan, "3"), TypeError, method("VLANTag_IDSet", 2, "int32_t")),
        (lambda: T.VLANTag_PrioritySet(s.vlan, 2**31), OverflowError, method("VLANTag_PrioritySet", 2, "int32_t")),
        (lambda: T.VLANTag_DropEligibleSet(s.vlan, 1), TypeError, method("VLANTag_DropEligibleSet", 2, "bool")),
        (lambda: T.VLANTag_IDGet(s.ethernet), TypeError, method("VLANTag_IDGet", 1, "API::VLANTag const *")),
        (lambda: T.VLANTag_IDGet(None), ValueError, null_reference("VLANTag_IDGet", 1, "API::VLANTag const *")),
        (lambda: T.EthernetConfiguration_MacSet(s.ethernet), TypeError,
         "EthernetConfiguration_MacSet expected 2 arguments, got 1"),
        (lambda: T.EthernetConfiguration_MacSet(s.ethernet, None), ValueError,
         null_reference("EthernetConfiguration_MacSet", 2, "std::string const &")),
        (lambda: T.EthernetConfiguration_TypeSet(s.ethernet, "DIX"), TypeError,
         method("EthernetConfiguration_TypeSet", 2, "API::EthernetEncoding")),
        (lambda: T.EthernetConfiguration_MacGet(s.vlan), TypeError,
         method("EthernetConfiguration_MacGet", 1, "API::EthernetConfiguration const *")),
        (lambda: T.Layer2Configuration_AddressSet(s.vlan, "x"), TypeError,
         method("Layer2Configuration_AddressSet", 1, "API::Layer2Configuration *")),
        (lambda: T.ConvertEthernetEncodingToString(1.0), TypeError,
         method("ConvertEthernetEncodingToString", 1, "API::EthernetEncoding")),
        (lambda: T.ParseEthernetEncoding(None), TypeError, method("ParseEthernetEncoding", 1, "std::string")),
        (lambda: T.EthernetConfiguration_IsValidMacAddress(b"00:11:22:33:44:55"), TypeError,
         method("EthernetConfiguration_IsValidMacAddress", 1, "std::string const &")),
        (lambda: T.Layer25Configuration_PortGet(s.ethernet), TypeError,
         method("Layer25Configuration_PortGet", 1, "API::Layer25Configuration *")),
        (lambda: T.IPv4Configuration_IpSet(s.ipv4), TypeError, "IPv4Configuration_IpSet expected 2 arguments, got 1"),
        (lambda: T.IPv4Configuration_IpGet(s.ipv6), TypeError,
         method("IPv4Configuration_IpGet", 1, "API::IPv4Configuration const *")),
        (lambda: T.IPv4Configuration_GatewaySet(s.ipv4, None), ValueError,
         null_reference("IPv4Configuration_GatewaySet", 2, "std::string const &")),
        (lambda: T.Layer3Configuration_IsValidLayer3Address(None), ValueError,
         null_reference("Layer3Configuration_IsValidLayer3Address", 1, "std::string const &")),
        (lambda: T.IPv6Configuration_IpManualAdd(s.ipv6, None), ValueError,
         null_reference("IPv6Configuration_IpManualAdd", 2, "std::string const &")),
        (lambda: T.IPv6Configuration_IpManualGet(s.ipv4), TypeError,
         method("IPv6Configuration_IpManualGet", 1, "API::IPv6Configuration const *")),
        (lambda: T.DHCPv4Protocol_BroadcastFlagEnable(s.dhcpv4, 1), TypeError,
         method("DHCPv4Protocol_BroadcastFlagEnable", 2, "bool")),
        (lambda: T.DHCPv4Protocol_DiscoverMaxRetriesSet(s.dhcpv4, 2**31), OverflowError,
         method("DHCPv4Protocol_DiscoverMaxRetriesSet", 2, "int32_t")),
        (lambda: T.DHCPv4Protocol_RequestMaxRetriesSet(s.dhcpv4, 2**31), OverflowError,
         method("DHCPv4Protocol_RequestMaxRetriesSet", 2, "int")),
        (lambda: T.DHCPv4Protocol_DiscoverInitialTimeoutSet(s.dhcpv4, 2**63), OverflowError,
         method("DHCPv4Protocol_DiscoverInitialTimeoutSet", 2, "int64_t")),
        (lambda: T.DHCPv4Protocol_ReleaseIsEnabled(s.dhcpv6), TypeError,
         method("DHCPv4Protocol_ReleaseIsEnabled", 1, "API::DHCPv4Protocol const *")),
        (lambda: T.DHCPv4Protocol_RetransmissionPolicySet(s.dhcpv4, "FixedTiming"), TypeError,
         method("DHCPv4Protocol_RetransmissionPolicySet", 2, "API::RetransmissionPolicy")),
        (lambda: T.DHCPv4SessionInfo_TxGet(s.info6), TypeError,
         method("DHCPv4SessionInfo_TxGet", 1, "API::DHCPv4SessionInfo const *")),
        (lambda: T.DHCPv6Protocol_SolicitMaxRetriesSet(s.dhcpv6, 2**31), OverflowError,
         method("DHCPv6Protocol_SolicitMaxRetriesSet", 2, "int32_t")),
        (lambda: T.DHCPv6Protocol_ReleaseEnable(s.dhcpv6, 0), TypeError,
         method("DHCPv6Protocol_ReleaseEnable", 2, "bool")),
        (lambda: T.DHCPv6Protocol_InformMaxDurationSet(s.dhcpv6), TypeError,
         "DHCPv6Protocol_InformMaxDurationSet expected 2 arguments, got 1"),
        (lambda: T.DHCPv6Protocol_RenewMaxDurationGet(s.dhcpv4), TypeError,
         method("DHCPv6Protocol_RenewMaxDurationGet", 1, "API::DHCPv6Protocol const *")),
        (lambda: T.PAPProtocol_PeerIDSet(s.pap, 7), TypeError,
         method("PAPProtocol_PeerIDSet", 2, "std::string const &")),
        (lambda: T.CHAPProtocol_SecretSet(s.chap, None), ValueError,
         null_reference("CHAPProtocol_SecretSet", 2, "std::string const &")),
        (lambda: T.CHAPProtocol_SecretGet(s.pap), TypeError,
         method("CHAPProtocol_SecretGet", 1, "API::CHAPProtocol const *")),
        (lambda: T.PPPoEClient_StatusGet(s.vlan), TypeError,
         method("PPPoEClient_StatusGet", 1, "API::PPPoEClient const *")),
        (lambda: T.ConvertPPPoEStatusToString("3"), TypeError,
         method("ConvertPPPoEStatusToString", 1, "API::PPPoEStatus")),
        (lambda: T.IPv4CPProtocol_IpAddressSet(s.ipv6cp, "0.0.0.0"), TypeError,
         method("IPv4CPProtocol_IpAddressSet", 1, "API::IPv4CPProtocol *")),
        (lambda: T.IPv6CPProtocol_Open(None), ValueError,
         null_reference("IPv6CPProtocol_Open", 1, "API::IPv6CPProtocol *")),
        (lambda: T.delete_PPPAuthProtocol(s.pppoe), TypeError,
         method("delete_PPPAuthProtocol", 1, "API::PPPAuthProtocol *")),
    ]


def test_argument_errors_raise_exact_texts_and_send_nothing(stack, control):
    for call, exception, message in contract_cases(stack):
        with pytest.raises(exception) as caught:
            call()
        assert str(caught.value) == message
    assert sent(control) == []


def overload_text(function, prototype):
    return ("Wrong number or type of arguments for overloaded function '%s'.\n"
            "  Possible C/C++ prototypes are:\n    %s const\n    %s\n" % (function, prototype, prototype))


@pytest.mark.parametrize("function,prototype,attribute", [
    ("PPPProtocol_PortGet", "API::PPPProtocol::PortGet()", "ppp"),
    ("PAPProtocol_GetPPPProtocol", "API::PAPProtocol::GetPPPProtocol()", "pap"),
    ("CHAPProtocol_GetPPPProtocol", "API::CHAPProtocol::GetPPPProtocol()", "chap"),
])
def test_overloaded_routes_refuse_what_fits_no_form(stack, function, prototype, attribute):
    call = getattr(T, function)
    for arguments in [(), (stack.pppoe,)]:
        assert str(raised(call, *arguments)) == overload_text(function, prototype)
    too_many = "%s expected at most 1 arguments, got 2\nAdditional information:\n" % function
    assert str(raised(call, getattr(stack, attribute), 1)) == too_many + overload_text(function, prototype)


def test_routes_through_the_tree(stack):
    s, server = stack, stack.server
    same = [(T.Layer2Configuration_PortGet(s.ethernet), s.port), (T.Layer25Configuration_PortGet(s.vlan), s.port),
            (T.Layer25Configuration_PortGet(s.pppoe), s.port), (T.PPPProtocol_PortGet(s.ppp), s.port),
            (T.PPPoEClient_PppGet(s.pppoe), s.ppp), (T.PAPProtocol_GetPPPProtocol(s.pap), s.ppp),
            (T.CHAPProtocol_GetPPPProtocol(s.chap), s.ppp), (T.Layer3Configuration_PortGet(s.ipv6), s.port6),
            (T.IPv4Configuration_GetTrellimondPort(s.ipv4), s.port), (T.IPv4Configuration_ServerGet(s.ipv4), server),
            (T.PPPoEClient_ServerGet(s.pppoe), server), (T.IPv4Configuration_ProtocolDhcpGet(s.ipv4), s.dhcpv4),
            (T.DHCPv6Protocol_DHCPv6SessionInfoGet(s.dhcpv6), s.info6)]
    for got, expected in same:
        assert type(got) is type(expected) and int(got.this) == int(expected.this)
    assert isinstance(T.IPv4Configuration_ProtocolIcmpGet(s.ipv4), trellimondll.ICMPProtocol)


def test_ethernet_configuration_and_encodings(stack, control):
    ethernet = stack.ethernet
    assert T.EthernetConfiguration_MacGet(ethernet) == ""
    T.EthernetConfiguration_MacSet(ethernet, "00-11-22-33-44-55")
    assert T.Layer2Configuration_AddressGet(ethernet) == "00-11-22-33-44-55"
    control.script("Port.SetMAC", "error", error("DomainError", "ConfigError", "BadMACAddress", message="x"))
    with pytest.raises(trellimondll.ConfigError):
        T.Layer2Configuration_AddressSet(ethernet, "x")
    assert T.EthernetConfiguration_AddressGet(ethernet) == "00-11-22-33-44-55"
    control.clear_requests()
    assert T.EthernetConfiguration_TypeGet(ethernet) == T.EthernetEncoding_DIX
    T.EthernetConfiguration_TypeSet(ethernet, 7)
    assert T.EthernetConfiguration_TypeGet(ethernet) == 7
    assert sent(control) == []
    assert (T.ConvertEthernetEncodingToString(0), T.ConvertEthernetEncodingToString(1)) == ("SNAP", "DIX")
    assert isinstance(raised(T.ConvertEthernetEncodingToString, 7), RuntimeError)
    assert [T.ParseEthernetEncoding(t) for t in ("dix", "DIX", "DiX", "Snap")] == [1, 1, 1, 0]
    for bad in ("ethernet", "DIX "):
        caught = raised(T.ParseEthernetEncoding, bad)
        assert type(caught) is trellimondll.ConfigError and caught.getInfo() == "EthernetEncoding: " + bad


def test_vlan_values_are_cached_and_the_protocol_id_asked_each_time(stack, virtual_server, control):
    tag = stack.vlan
    answer(control, "VLAN.GetIdByIndex", int32(5))
    answer(control, "VLAN.GetProtocolIdByIndex", int32(0x88a8))
    assert (T.VLANTag_IDGet(tag), T.VLANTag_IDGet(tag)) == (5, 5)
    answer(control, "VLAN.SetIdByIndex")
    T.VLANTag_IDSet(tag, 5000)
    assert T.VLANTag_IDGet(tag) == 5000
    assert (T.VLANTag_ProtocolIDGet(tag), T.VLANTag_ProtocolIDGet(tag)) == (0x88a8, 0x88a8)
    port_id = receiver(control, "VLAN.GetIdByIndex")
    assert arguments(control, "VLAN.GetIdByIndex") == ["LIST[%s, INT32[0]]" % port_id]
    assert arguments(control, "VLAN.SetIdByIndex") == ["LIST[%s, INT32[0], INT32[5000]]" % port_id]
    assert len(arguments(control, "VLAN.GetProtocolIdByIndex")) == 2


def test_vlan_without_stacking_keeps_the_customer_tag(root, virtual_server, control):
    server = connect(root, virtual_server, control, absent=("VLAN.GetCount",))
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    port.Layer2EthIISet()
    tag = port.Layer25VlanAdd()
    control.clear_requests()
    assert T.VLANTag_ProtocolIDGet(tag) == 33024
    caught = raised(T.VLANTag_ProtocolIDSet, tag, 34984)
    assert type(caught) is trellimondll.UnsupportedFeature
    assert T.VLANTag_ProtocolIDGet(tag) == 33024
    assert sent(control) == []


def test_pap_sends_the_pair_and_no_description_shows_a_secret(stack, control):
    answer(control, "PPP.PAP.SetConfig")
    answer(control, "PPP.CHAP.SetSecret")
    T.PAPProtocol_PeerIDSet(stack.pap, "alice")
    assert sent(control) == []
    T.PAPProtocol_PasswordSet(stack.pap, "pap-password")
    T.CHAPProtocol_SecretSet(stack.chap, "chap-secret")
    assert arguments(control, "PPP.PAP.SetConfig") == [
        'LIST[INT64[%d], STRING["alice"], STRING["pap-password"]]' % PPP_ID]
    refuse(control, "PPP.PAP.SetConfig", "DomainError", "ConfigError", "InvalidConfig")
    with pytest.raises(trellimondll.ConfigError):
        T.PAPProtocol_PasswordSet(stack.pap, "other-password")
    assert (T.PAPProtocol_PeerIDGet(stack.pap), T.PAPProtocol_PasswordGet(stack.pap)) == ("alice", "pap-password")
    assert T.CHAPProtocol_SecretGet(stack.chap) == "chap-secret"
    answer(control, "PPPoE.Client.GetStatus", int32(3))
    description = T.AbstractObject_DescriptionGet(stack.pppoe)
    assert "Password: ********" in description and "Secret: ********" in description
    assert "PeerID: alice" in description and "Status: SessionActive" in description
    for secret in ("pap-password", "chap-secret", "other-password"):
        assert secret not in description


def test_protocol_lists_are_new_lists_of_borrowed_objects(stack):
    ppp = stack.ppp
    for get, add, listing, element in [
            (T.PPPProtocol_AuthProtocolPapGet, T.PPPProtocol_AuthProtocolPapAdd, "PAPProtocolList", "PAPProtocol"),
            (T.PPPProtocol_AuthProtocolChapGet, T.PPPProtocol_AuthProtocolChapAdd, "CHAPProtocolList", "CHAPProtocol"),
            (T.PPPProtocol_NcpIpcpGet, T.PPPProtocol_NcpIpcpAdd, "IPCPProtocolList", "IPv4CPProtocol"),
            (T.PPPProtocol_NcpIpv6cpGet, T.PPPProtocol_NcpIpv6cpAdd, "IPv6CPProtocolList", "IPv6CPProtocol")]:
        before = get(ppp)
        added = add(ppp)
        after = get(ppp)
        assert type(after) is getattr(trellimondll, listing) and after.this.own()
        assert len(after) == len(before) + 1 and after is not get(ppp)
        assert isinstance(after[-1], getattr(trellimondll, element)) and not after[-1].this.own()
        assert int(after[-1].this) == int(added.this)


def test_handles_of_destroyed_layer_objects_raise(stack):
    s = stack
    protocols = T.PPPProtocol_AuthProtocolPapGet(s.ppp)
    s.port.Layer25VlanRemove(s.vlan)
    s.port.Layer25PPPoERemove(s.pppoe)
    for call, argument in [(T.VLANTag_IDGet, s.vlan), (T.PAPProtocol_PeerIDGet, s.pap),
                           (T.CHAPProtocol_SecretGet, s.chap),
                           (T.IPv6CPProtocol_Open, s.ipv6cp), (T.PPPProtocol_NcpIpcpAdd, s.ppp),
                           (T.PPPoEClient_SessionIdGet, s.pppoe), (T.Layer25Configuration_PortGet, s.vlan)]:
        with pytest.raises(ReferenceError):
            call(argument)
    with pytest.raises(ReferenceError):
        protocols[0]
    s.port.GetTrellimondInterface().PortDestroy(s.port6)
    for call, argument in [(T.IPv6Configuration_IpManualClear, s.ipv6), (T.DHCPv6Protocol_Perform, s.dhcpv6),
                           (T.DHCPv6SessionInfo_TxGet, s.info6)]:
        with pytest.raises(ReferenceError):
            call(argument)


def test_the_destroy_functions_of_the_protocol_bases_refuse_tree_objects(stack):
    for function, handle, type_name in [(T.delete_PPPAuthProtocol, stack.pap, "API::PPPAuthProtocol *"),
                                        (T.delete_PPPAuthProtocol, stack.chap, "API::PPPAuthProtocol *"),
                                        (T.delete_PPPNetworkControlProtocol, stack.ipv6cp,
                                         "API::PPPNetworkControlProtocol *")]:
        caught = raised(function, handle)
        assert type(caught) is RuntimeError and str(caught) == not_owned(function.__name__, type_name)
    assert T.PAPProtocol_PeerIDGet(stack.pap) == ""
    assert len(T.PPPProtocol_AuthProtocolPapGet(stack.ppp)) == 1 and len(T.PPPProtocol_NcpIpv6cpGet(stack.ppp)) == 1
    with pytest.raises(ValueError):
        T.delete_PPPNetworkControlProtocol(None)


def test_pppoe_start_status_and_service_name(stack, control):
    client = stack.pppoe
    assert (T.PPPoEClient_SessionIdGet(client), T.PPPoEClient_ServiceNameGet(client)) == (0, "")
    answer(control, "PPPoE.Client.Start", int32(42))
    T.PPPoEClient_StartAsync(client)
    assert T.PPPoEClient_Start(client) == 42
    assert T.PPPoEClient_SessionIdGet(client) == 42
    assert len(arguments(control, "PPPoE.Client.Start")) == 1
    refuse(control, "PPPoE.Client.SetServiceName", "DomainError", "ConfigError", "PPPoEServiceNameError")
    assert type(raised(T.PPPoEClient_ServiceNameSet, client, "isp")) is trellimondll.ConfigError
    assert T.PPPoEClient_ServiceNameGet(client) == ""
    refuse(control, "PPPoE.Client.Start", "DomainError", "InitializationError", "PPPoEDiscoveryTimeout", message="")
    caught = raised(T.PPPoEClient_Start, client)
    assert type(caught) is trellimondll.InitializationError and caught.getMessage() == "PPPoE discovery timed out"
    assert T.PPPoEClient_SessionIdGet(client) == 42
    answer(control, "PPPoE.Client.GetStatus", int32(5))
    assert type(raised(T.PPPoEClient_StatusGet, client)) is RuntimeError
    answer(control, "PPPoE.Client.GetStatus", int32(3))
    assert T.PPPoEClient_StatusGet(client) == T.PPPoEStatus_SessionActive
    assert T.ConvertPPPoEStatusToString(3) == "SessionActive"
    assert all(type(raised(T.ConvertPPPoEStatusToString, v)) is RuntimeError for v in (5, -1))


def test_ncp_operations_address_the_ppp_object(stack, control):
    answer(control, "PPP.IPv4CP.SetLocalIPAddress")
    answer(control, "PPP.IPv6CP.GetRemoteInterfaceId", text("00:00:00:00:00:00:00:00"))
    T.IPv4CPProtocol_IpAddressSet(stack.ipcp, "0.0.0.0")
    assert T.IPv6CPProtocol_InterfaceIdentifierRemoteGet(stack.ipv6cp) == "00:00:00:00:00:00:00:00"
    assert arguments(control, "PPP.IPv4CP.SetLocalIPAddress") == ['LIST[INT64[%d], STRING["0.0.0.0"]]' % PPP_ID]
    assert arguments(control, "PPP.IPv6CP.GetRemoteInterfaceId") == ["LIST[INT64[%d]]" % PPP_ID]


def test_ipv4_address_forms_and_checks(stack, control):
    answer(control, "IPv4.SetIP")
    answer(control, "IPv4.SetNetmask")
    T.IPv4Configuration_IpSet(stack.ipv4, "10.1.1.2/20")
    assert [a.split(", ")[1] for a in arguments(control, "IPv4.SetIP") + arguments(control, "IPv4.SetNetmask")] == [
        'STRING["10.1.1.2"]]', 'STRING["255.255.240.0"]]']
    control.clear_requests()
    caught = raised(T.IPv4Configuration_GatewaySet, stack.ipv4, "10.0.0.1/24")
    assert type(caught) is trellimondll.ConfigError
    assert (caught.getInfo(), caught.getMessage()) == ("10.0.0.1/24", "Bad IP address: 10.0.0.1/24")
    assert sent(control) == []
    assert T.Layer3Configuration_IsValidLayer3Address("fe80::1")
    assert not T.IPv4Configuration_IsValidLayer3Address("fe80::1")
    assert T.IPv4Configuration_IsValidLayer3Address("192.168.1.255")
    assert not any(T.Layer3Configuration_IsValidLayer3Address(t) for t in ("10.0.0.1/24", "256.1.1.1", "10.0.0", ""))


def test_ipv4_resolutions_collect_background_ones(stack, control):
    answer(control, "IPv4.ResolveIP", text("00:11:22:33:44:55"))
    T.IPv4Configuration_ProtocolArpAsync(stack.ipv4, "10.0.0.9")
    T.IPv4Configuration_ProtocolArpAsync(stack.ipv4, "10.0.0.9")
    assert T.IPv4Configuration_ProtocolArp(stack.ipv4, "10.0.0.9") == "00:11:22:33:44:55"
    assert T.IPv4Configuration_Resolve(stack.ipv4, "10.0.0.9") == "00:11:22:33:44:55"
    assert [a.split(", ", 1)[1] for a in arguments(control, "IPv4.ResolveIP")] == [
        'STRING["10.0.0.9"], INT32[0]]', 'STRING["10.0.0.9"], INT32[1]]']


def test_ipv6_prefix_lengths_lists_and_gateway(stack, control):
    answer(control, "IPv6.AddManualIP")
    for address in ("2001:db8::5/128", "::ffff:10.0.0.1/96", "2001:db8::5"):
        T.IPv6Configuration_IpManualAdd(stack.ipv6, address)
    assert [a.split(", ", 1)[1] for a in arguments(control, "IPv6.AddManualIP")] == [
        'STRING["2001:db8::5"], INT32[128]]', 'STRING["::ffff:10.0.0.1"], INT32[96]]',
        'STRING["2001:db8::5"], INT32[64]]']
    control.clear_requests()
    for bad in ("2001:db8::5/129", "/48"):
        caught = raised(T.IPv6Configuration_IpManualAdd, stack.ipv6, bad)
        assert type(caught) is trellimondll.ConfigError and caught.getMessage() == "Bad IP address: " + bad
    caught = raised(T.IPv6Configuration_GatewaySet, stack.ipv6, "")
    assert type(caught) is trellimondll.ConfigError and caught.getMessage() == "Bad IP address"
    assert not T.IPv6Configuration_IsValidLayer3Address("") and not T.IPv6Configuration_IsValidLayer3Address("10.0.0.1")
    assert sent(control) == []
    answer(control, "IPv6.GetGateway", text(""))
    answer(control, "IPv6.GetManualIPs", text("2001:0db8:0000:0000:0000:0000:0000:0005/128"))
    assert T.IPv6Configuration_GatewayGet(stack.ipv6) == "0000:0000:0000:0000:0000:0000:0000:0000"
    listing = T.IPv6Configuration_IpManualGet(stack.ipv6)
    assert type(listing) is trellimondll.StringList and listing.this.own()
    assert list(listing) == ["2001:0db8:0000:0000:0000:0000:0000:0005/128"]


def test_dhcp_exchanges_policies_and_session_information(stack, control):
    refuse(control, "DHCPv4.Perform", "DomainError", "InitializationError", "DHCPFailed", message="no offer")
    T.DHCPv4Protocol_PerformAsync(stack.dhcpv4)
    T.DHCPv4Protocol_PerformAsync(stack.dhcpv4)
    caught = raised(T.DHCPv4Protocol_Perform, stack.dhcpv4)
    assert type(caught) is trellimondll.DHCPFailed and caught.getMessage() == "DHCP failed: no offer"
    assert len(arguments(control, "DHCPv4.Perform")) == 1
    control.clear_requests()
    for function, dhcp in [(T.DHCPv4Protocol_RetransmissionPolicySet, stack.dhcpv4),
                           (T.DHCPv6Protocol_RetransmissionPolicySet, stack.dhcpv6)]:
        for policy, info in [(T.RetransmissionPolicy_Unknown, "Unknown policy cannot be set"), (7, "Unknown policy!")]:
            caught = raised(function, dhcp, policy)
            assert type(caught) is trellimondll.ConfigError and caught.getInfo() == info
    assert sent(control) == []
    for code, policy in [(100, 0), (110, 1), (120, 2), (130, 0)]:
        answer(control, "DHCPv6.GetRetransmissionPolicy", int32(code))
        assert T.DHCPv6Protocol_RetransmissionPolicyGet(stack.dhcpv6) == policy
    assert T.DHCPv4Protocol_BroadcastFlagIsEnabled(stack.dhcpv4) is True  # the server lacks the command
    answer(control, "DHCPv4.SessionInfo.GetTransactionID", int32(-1))
    assert T.DHCPv4SessionInfo_TransactionIDGet(stack.info4) == 4294967295
    answer(control, "DHCPv4.SessionInfo.GetDHCPOptions", lst(int64(1, 3, 1), text("a", "b", "c")))
    first, second = (T.DHCPv4SessionInfo_DHCPOptionGet(stack.info4) for _ in range(2))
    assert type(first) is trellimondll.Int64StringMap and first.this.own() and first is not second
    assert dict(first) == {1: "c", 3: "b"}
    assert (T.DHCPv4SessionInfo_TxGet(stack.info4), T.DHCPv6SessionInfo_RxGet(stack.info6)) == (3, 6)
    caught = raised(T.DHCPv4SessionInfo_AckTimestampLastGet, stack.info4)
    assert type(caught) is trellimondll.DomainError and caught.getInfo() == "Ack.Timestamp.Last"
    answer(control, "DHCPv6.SessionInfo.GetCurrentStats", stats(2000, {"Tx": 9}))
    T.AbstractObject_Refresh(stack.info6)
    assert (T.DHCPv6SessionInfo_TxGet(stack.info6), T.DHCPv6SessionInfo_RefreshTimestampGet(stack.info6)) == (9, 2000)


def test_dhcpv6_stage_settings_follow_one_rule(stack, control):
    for stage in ("Solicit", "Request", "Confirm", "Renew", "Inform"):
        for setting, wide in (("InitialTimeout", True), ("MaxTimeout", True), ("MaxRetries", False),
                              ("MaxDuration", True)):
            answer(control, "DHCPv6.Set%s%s" % (stage, setting))
            answer(control, "DHCPv6.Get%s%s" % (stage, setting), int64(2**40) if wide else int32(3))
            getattr(T, "DHCPv6Protocol_%s%sSet" % (stage, setting))(stack.dhcpv6, 2**31 if wide else 7)
            assert getattr(T, "DHCPv6Protocol_%s%sGet" % (stage, setting))(stack.dhcpv6) == (2**40 if wide else 3)
            assert arguments(control, "DHCPv6.Set%s%s" % (stage, setting))[0].endswith(
                ("INT64[%d]]" % 2**31) if wide else "INT32[7]]")
