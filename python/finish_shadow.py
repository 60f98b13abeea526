"""Finishes the shadow module SWIG generated: the module _trellimond keeps
no SWIG_PyStaticMethod_New of its own, so static methods are made with
Python's staticmethod."""

import sys

path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    text = f.read()
text = text.replace("_swig_new_static_method = _trellimond.SWIG_PyStaticMethod_New",
                    "_swig_new_static_method = staticmethod")
with open(path, "w", encoding="utf-8") as f:
    f.write(text)
