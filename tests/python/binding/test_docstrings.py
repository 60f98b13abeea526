"""Every function of the module documents itself: help() shows, for each
method, its signatures (the arguments' types and names, the result's type)
and a text whose ":param name:" fields name exactly the arguments of those
signatures, with ":return:" and ":rtype:" for a function that returns
something. Classes say what they stand for."""

import inspect
import re

import pytest

import trellimondll
from trellimondll import _trellimond as T

# The SWIG runtime's own entries, which document nothing of the library.
RUNTIME = re.compile(r"^(SWIG_|.*_swigregister$|.*_swiginit$|delete_)")
FIELD = re.compile(r"^:param (\w+):", re.MULTILINE)


def split_top_level(arguments):
    """The arguments of a signature, split at the commas outside <...>."""
    parts, depth, current = [], 0, ""
    for char in arguments:
        depth += char == "<"
        depth -= char == ">"
        if char == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += char
    if current.strip():
        parts.append(current)
    return [part.strip() for part in parts]


def signatures(name, doc):
    """[(argument names, result type or None)] of the signature lines that
    open `doc`, and the rest of the text."""
    found, text = [], []
    # A constructor's overloads are listed under the class's name, the last
    # one under the function's.
    names = [re.escape(name)] + ([re.escape(name[4:])] if name.startswith("new_") else [])
    pattern = re.compile(r"^(?:%s)\((.*)\)(?: -> (.+))?$" % "|".join(names))
    for line in doc.strip("\n").split("\n"):
        match = pattern.match(line)
        if match and not text:
            arguments = [part.split("=")[0].split()[-1].lstrip("*&") for part in split_top_level(match.group(1))]
            found.append(([a for a in arguments if a != "self"], match.group(2)))
        else:
            text.append(line)
    return found, "\n".join(text).strip()


def documented_functions():
    return sorted(name for name, value in vars(T).items()
                  if inspect.isbuiltin(value) and not RUNTIME.match(name))


def accessor_pair(name):
    """The getter and setter of a member variable, which share one text, or
    just `name`."""
    stem, _, kind = name.rpartition("_")
    pair = [stem + "_get", stem + "_set"]
    if kind in ("get", "set") and all(hasattr(T, f) for f in pair):
        return pair
    return [name]


@pytest.mark.parametrize("name", documented_functions())
def test_every_function_documents_its_arguments_and_result(name):
    doc = getattr(T, name).__doc__ or ""
    found, text = signatures(name, doc)
    assert found, "no signature in %r" % doc
    assert text, "%s has no text beyond its signature" % name
    for other in accessor_pair(name):
        if other != name:
            found += signatures(other, getattr(T, other).__doc__ or "")[0]
    arguments = set(a for names, _ in found for a in names)
    assert set(FIELD.findall(text)) == arguments, "the :param: fields name the arguments %s" % sorted(arguments)
    if any(result for _, result in found) and not name.startswith("new_"):
        assert ":return:" in text and ":rtype:" in text, "%s says what it returns" % name


def proxy_classes():
    return sorted(name for name, value in vars(trellimondll).items()
                  if inspect.isclass(value) and getattr(value, "__module__", "") == "trellimondll.trellimond"
                  and not issubclass(value, BaseException))


@pytest.mark.parametrize("name", proxy_classes())
def test_every_class_says_what_it_stands_for(name):
    doc = getattr(trellimondll, name).__doc__ or ""
    assert doc.strip() and not doc.startswith("Proxy of"), name
