"""Writes the docstrings of the Python module from the doc comments of the
library's declarations, so that help() and the C++ headers say the same.

A doc comment is a run of lines starting with "///" right before the
declaration it documents: a class, a method, a constructor or a free
function, in a header of the library or in an interface file of the
binding (for what only the binding declares). Its text is reStructuredText
with ":param name:", ":return:", ":rtype:" and ":raises Name:" fields.
Overloads share one comment, on the first of them. Each key may be
documented in one place only: a second comment for it stops the build.

A key is the declaration's name qualified by the namespaces and classes
around it (an %extend block counts as its class), as SWIG names it: a free
function outside every namespace is "::Name", which SWIG applies to that
function only, not to members of the same name.

The methods of a class template (such as ResultHistory<Data>, the interface
of every history) document every class that derives from an instance of it:
their features are the body of the macro TRELLIMOND_TEMPLATE_DOCS_<Template>
(Arguments), which an interface file invokes once per instance, before it
declares the instance (%template) as a hidden base of the classes.

    docstrings.py OUTPUT FILE...

OUTPUT receives one SWIG docstring feature per documented declaration."""

import re
import sys

CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b")
TEMPLATE = re.compile(r"^\s*template\s*<[^>]*>\s*")
EXTEND = re.compile(r"^\s*%extend\s+((?:\w+::)*\w+)\s*\{")
NAMESPACE = re.compile(r"^\s*namespace\s+((?:\w+::)*\w+)\s*(?:\{|$)")
NAME = re.compile(r"(~?\w+|operator\s*\S+?)\s*\($")
STRING = re.compile(r'"(?:[^"\\]|\\.)*"' + r"|'(?:[^'\\]|\\.)*'")


def declared_name(declaration):
    """The name a function declaration declares: the identifier before its
    first parenthesis, or None for a declaration that is no function."""
    head = declaration.split("(", 1)[0].replace("\n", " ").rstrip() + "("
    match = NAME.search(head)
    return match.group(1) if match and "(" in declaration else None


class Scopes:
    """The namespaces and classes the scan is inside of, followed by their
    braces."""

    def __init__(self):
        # (namespace or class name, whether it is a class template), or None
        # for any other brace
        self.stack = []
        self.pending = None  # a scope whose opening brace has not come yet
        self.template = False  # a template head whose declaration has not come yet

    def qualified(self, name):
        """`name` as declared here, qualified by the scopes around it."""
        key = "::".join([scope[0] for scope in self.stack if scope] + [name])
        return key if "::" in key else "::" + key

    def template_owner(self):
        """The qualified name of the class template the scan is directly
        inside of, or None."""
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i]:
                if not self.stack[i][1]:
                    return None
                return "::".join(scope[0] for scope in self.stack[:i + 1] if scope)
        return None

    def feed(self, line):
        code = STRING.sub('""', re.sub(r"//.*", "", line))
        if TEMPLATE.match(code):
            self.template = True
            code = TEMPLATE.sub("", code, count=1)
        scope = EXTEND.match(code) or NAMESPACE.match(code)
        klass = CLASS.match(code)
        if scope:
            self.pending = (scope.group(1), False)
        elif klass and not code.rstrip().endswith(";"):
            self.pending = (klass.group(1), self.template)
        for char in code:
            if char == "{":
                self.stack.append(self.pending)
                self.pending = None
                self.template = False
            elif char == "}" and self.stack:
                self.stack.pop()
            elif char == ";":
                self.pending = None
                self.template = False


def scan(path):
    """Yields (key, text, where) for each doc comment of `path`; the key of a
    method of a class template is (qualified template name, method name)."""
    with open(path, encoding="utf-8") as source:
        lines = source.read().split("\n")
    scopes = Scopes()
    doc, doc_line = [], 0
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if stripped.startswith("///"):
            if not doc:
                doc_line = number
            doc.append(stripped[4:] if stripped[3:4] == " " else stripped[3:])
            continue
        if doc:
            where = "%s:%d" % (path, doc_line)
            if not stripped or stripped.startswith("//"):
                raise SystemExit(where + ": a doc comment must stand right before its declaration")
            # The declaration runs to its first ';' or '{'.
            declaration, following = line, number
            while not re.search(r"[;{]", declaration) and following < len(lines):
                declaration += "\n" + lines[following]
                following += 1
            klass = CLASS.match(TEMPLATE.sub("", declaration, count=1))
            name = klass.group(1) if klass else declared_name(declaration)
            if name is None:
                raise SystemExit(where + ": a doc comment documents no declaration")
            template = None if klass else scopes.template_owner()
            key = (template, name) if template else scopes.qualified(name)
            yield key, "\n".join(doc).strip("\n"), where
            doc = []
        scopes.feed(line)


def escape(text):
    return text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")


def main(output, paths):
    found = {}
    for path in paths:
        for key, text, where in scan(path):
            if key in found and found[key][1] != where:
                raise SystemExit("%s: %s is already documented at %s" % (where, key, found[key][1]))
            found[key] = (text, where)
    plain = sorted(key for key in found if isinstance(key, str))
    templates = {}
    for key in found:
        if not isinstance(key, str):
            templates.setdefault(key[0], []).append(key[1])
    with open(output, "w", encoding="utf-8") as out:
        out.write("// Generated by docstrings.py from the doc comments of the declarations.\n")
        for key in plain:
            out.write('%%feature("docstring") %s "%s";\n' % (key, escape(found[key][0])))
        for template in sorted(templates):
            out.write("%%define TRELLIMOND_TEMPLATE_DOCS_%s(Arguments)\n" % template.split("::")[-1])
            for method in sorted(templates[template]):
                out.write('%%feature("docstring") %s< Arguments >::%s "%s";\n'
                          % (template, method, escape(found[(template, method)][0])))
            out.write("%enddef\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
