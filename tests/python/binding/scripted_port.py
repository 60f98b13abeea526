"""A port of the virtual server whose commands of one kind are scripted, for
the binding's tests that decide the replies themselves: the setters answer
"done", the readers their values and the creators new ids, in place of what
the server's own model would answer."""

from virtual_server import int32, int64, lst, text

DONE = int32()
REFUSED = lst(text("DomainError", "ConfigError", "NotAllowed"), text("refused"))


class ScriptedPort:
    """A subclass names SETTERS, READERS (command to value), CREATORS and
    OPTIONAL, a pattern of the server's own commands that a library uses
    only when offered (the "/Batch" forms, the frames' switch reads): those
    are withdrawn, so that every command of the kind here is scripted."""

    SETTERS = ()
    READERS = {}
    CREATORS = ()
    OPTIONAL = None

    def __init__(self, root, virtual_server, control):
        self.control = control
        served = [name.decode() for name in control.call("RPC.Server.GetCommands")[1]]
        served = [name for name in served if not self.OPTIONAL.match(name)]
        control.set_commands(*(served + list(self.SETTERS) + list(self.READERS) + list(self.CREATORS)))
        for command in self.SETTERS:
            control.script(command, "value", DONE, 0)
        for command, value in self.READERS.items():
            control.script(command, "value", value, 0)
        self.next_id = 9001
        for command in self.CREATORS:
            self.ids(command)
        self.server = root.ServerAdd("127.0.0.1", virtual_server.port)
        self.port = self.server.InterfaceGetByName("trunk-1-1").PortCreate()

    def ids(self, command):
        """Answers `command` with a new id from now on."""
        self.control.script(command, "value", int64(self.next_id), 0)
        self.next_id += 1

    def answer(self, command, value, times=0):
        self.control.script(command, "value", value, times)

    def refuse(self, command):
        """Refuses `command` (once: the script ends there)."""
        self.control.script(command, "error", REFUSED, 1)

    def accept(self, command):
        self.control.script(command, "value", DONE, 0)

    def arguments(self, command):
        return [arguments for _, _, name, arguments in self.control.requests() if name == command]
