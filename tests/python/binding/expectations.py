"""What the binding's tests expect to see, written once: the error texts of
argument conversion, the address behind a handle and the commands a server
logged."""

import pytest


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
