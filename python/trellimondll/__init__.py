"""Trellimond: the client library of a network traffic generator and
analyser. Scripts connect to test servers, create ports, configure them,
send and analyse traffic and read results.

    import trellimondll
    root = trellimondll.Trel()
    server = root.ServerAdd("127.0.0.1", 9002)

The classes are those of the module trellimondll.trellimond; the flat
functions they call are in trellimondll._trellimond.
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
