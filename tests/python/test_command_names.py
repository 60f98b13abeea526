"""The wire names of the remote commands are a contract with the servers:
every command structure that api/commands declares (QUORVANE_COMMAND(Path,
Name), whose wire name is the path's parts and the name joined by dots) is
in the checked-in table command_names.txt, and the table names no other.
A command added, renamed or removed changes the table in the same change."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
COMMANDS = os.path.join(HERE, "..", "..", "api", "commands")
DECLARATION = re.compile(r"^QUORVANE_COMMAND\(\s*([\w:]+)\s*,\s*(\w+)\s*\)", re.MULTILINE)


def declared():
    names = {}
    for header in sorted(os.listdir(COMMANDS)):
        if header.endswith(".h"):
            with open(os.path.join(COMMANDS, header), encoding="utf-8") as text:
                for path, name in DECLARATION.findall(text.read()):
                    names.setdefault(path.replace("::", ".") + "." + name, []).append(header)
    return names


def table():
    with open(os.path.join(HERE, "command_names.txt"), encoding="utf-8") as text:
        return [line.strip() for line in text if line.strip() and not line.startswith("#")]


def test_every_declared_command_is_in_the_table_and_no_other():
    names = declared()
    listed = table()
    assert sorted(set(names) - set(listed)) == [], "declared but not in the table"
    assert sorted(set(listed) - set(names)) == [], "in the table but not declared"


def test_each_command_is_declared_and_listed_once():
    assert {name: headers for name, headers in declared().items() if len(headers) > 1} == {}
    listed = table()
    assert sorted(name for name in set(listed) if listed.count(name) > 1) == []
