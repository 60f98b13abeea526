"""What the binding's tests expect to see, written once: the error texts of
argument conversion, the address behind a handle, the commands a server
logged, and the traffic of the virtual server's own layout."""

import pytest

SECOND = 1000000000

# The traffic that every started port of the virtual server receives, and
# the frames that every running packet dump records (the server's layout).
UNICAST_RATE, UNICAST_SIZES = 1000, (64, 512, 1518)
BROADCAST_RATE, BROADCAST_SIZES = 10, (60,)
CAPTURE_RATE, CAPTURE_SIZES = 100, (60, 98, 590, 1514)


# The commands with which a new receive analyser sets itself up (its empty
# filter, and for some kinds its counters cleared).
RECEIVER_SET_UP = ["Trigger.SetFilter", "Trigger.ClearCounters", "SizeDistribution.SetFilter",
                   "Latency.Basic.SetFilter", "Latency.Basic.ClearCounters", "Latency.Tracker.SetFilter",
                   "OutOfSequence.SetFilter", "OutOfSequence.ClearCounters", "Capture.SetFilter"]


def frames_after(rate, sizes, nanoseconds):
    """(count, bytes) of a flow's frames after `nanoseconds`: frame n arrives
    at ceil(n * 1e9 / rate) ns, its size cycles through `sizes`."""
    count = nanoseconds * rate // SECOND
    return count, sum(sizes[i % len(sizes)] for i in range(count))


def in_method(function, argument, type_name):
    """The text of an argument that does not convert (TypeError,
    OverflowError)."""
    return "in method '%s', argument %d of type '%s'" % (function, argument, type_name)


def null_reference(function, argument, type_name):
    """The text of None given for a reference or for the object of a method
    (ValueError)."""
    return "invalid null reference " + in_method(function, argument, type_name)


def not_owned(function, type_name):
    """The text of a destroy function refusing an object of the tree
    (RuntimeError)."""
    return ("in method '%s', cannot release ownership as memory is not owned for argument 1 of type '%s'"
            % (function, type_name))


def address(handle):
    """The address of the API object behind a proxy or a wrapped object."""
    return int(getattr(handle, "this", handle))


def raised(function, *arguments):
    """The exception that `function(*arguments)` raises; fails when none."""
    with pytest.raises(Exception) as info:
        function(*arguments)
    return info.value


def logged(control):
    """The names of the commands the server logged, in arrival order."""
    return [command for _, _, command, _ in control.requests()]
