"""Every function of the module's core that scripts may call by name is
there: the names of function_names.txt, one per line."""

import os

import pytest

from trellimondll import _trellimond as T

NAMES = [line.strip() for line in open(os.path.join(os.path.dirname(__file__), "function_names.txt"))
         if line.strip()]


def test_every_function_is_present():
    missing = [name for name in NAMES if not callable(getattr(T, name, None))]
    assert not missing, "%d missing: %s" % (len(missing), ", ".join(missing))


@pytest.mark.parametrize("name", ["Trellimond_InstanceGet", "Trellimond_DestroyInstance", "Trel",
                                  "new_TrellimondAPIException"])
def test_functions_without_arguments_take_none(name):
    with pytest.raises(TypeError, match=r"takes no arguments \(1 given\)"):
        getattr(T, name)(1)


def test_the_first_function_wraps_instance_methods():
    assert callable(T.SWIG_PyInstanceMethod_New)
    assert not hasattr(T, "SWIG_PyStaticMethod_New")
