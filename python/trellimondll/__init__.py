"""Trellimond: the client library of a network traffic generator and
analyser. Scripts connect to test servers, create ports, configure them,
send and analyse traffic and read results. Every object stands for one on
a server, and every call is one remote command.

A first script, against the virtual test server that comes with the package
(start it with ``trellimond-virtual-server``; it listens on 127.0.0.1:9002)::

    import trellimondll

    root = trellimondll.Trellimond.InstanceGet()
    server = root.ServerAdd("127.0.0.1", 9002)
    print("interfaces:", ", ".join(server.InterfaceNamesGet()))
    port = server.PortCreate(server.InterfaceNamesGet()[0])
    port.MDLSet(1518)
    print("MDL:", port.MDLGet(), "bytes")
    result = port.ResultGet()
    result.Refresh()
    print("received:", result.RxAllGet().PacketCountGet(), "frames")
    root.ServerRemoveAll()

help() on any class (trellimondll.TrellimondServer, trellimondll.TrellimondPort,
...) shows each method's arguments, units, result and errors. The classes are
those of the module trellimondll.trellimond; the flat functions they call
are in trellimondll._trellimond.
"""

from .trellimond import *  # noqa: F401,F403


def _api_exception_text(error):
    # The translator creates the Python exception without arguments; its
    # text is the API exception's composed message.
    try:
        return error.getMessage()
    except Exception:  # a half-built object: no message to show
        return ""


TrellimondAPIException.__str__ = _api_exception_text  # noqa: F405
