"""The wire protocol as an independent implementation: Python's protobuf,
zlib and struct. The schema is written out here by hand rather than taken
from the project's .proto file, so that a slip in either shows up."""

import struct
import zlib

from google.protobuf import descriptor_pb2, descriptor_pool, message_factory

HEADER = struct.Struct(">BBHII")  # version, flags, options, message id, length
COMPRESSED = 0x01
KINDS = {"LIST": 1, "INT32": 2, "INT64": 3, "DOUBLE": 4, "STRING": 5}


def _message_class():
    F = descriptor_pb2.FieldDescriptorProto
    fdp = descriptor_pb2.FileDescriptorProto(name="PbMessage.proto", syntax="proto2")
    message = fdp.message_type.add(name="PbMessage")
    enum = message.enum_type.add(name="Type")
    for name, number in KINDS.items():
        enum.value.add(name=name, number=number)
    message.field.add(name="type", number=1, label=F.LABEL_REQUIRED, type=F.TYPE_ENUM, type_name=".PbMessage.Type")
    message.field.add(name="list", number=2, label=F.LABEL_REPEATED, type=F.TYPE_MESSAGE, type_name=".PbMessage")
    for name, number, kind in (("int32Value", 3, F.TYPE_INT32), ("int64Value", 4, F.TYPE_INT64),
                               ("doubleValue", 5, F.TYPE_DOUBLE)):
        field = message.field.add(name=name, number=number, label=F.LABEL_REPEATED, type=kind)
        field.options.packed = True
    message.field.add(name="stringValue", number=6, label=F.LABEL_REPEATED, type=F.TYPE_BYTES)
    pool = descriptor_pool.DescriptorPool()
    pool.Add(fdp)
    return message_factory.GetMessageClass(pool.FindMessageTypeByName("PbMessage"))


PbMessage = _message_class()


# A value tree is (kind, [elements]); list elements are trees.
def to_message(tree):
    kind, elements = tree
    m = PbMessage(type=KINDS[kind])
    if kind == "LIST":
        for child in elements:
            m.list.append(to_message(child))
    else:
        field = {"INT32": m.int32Value, "INT64": m.int64Value, "DOUBLE": m.doubleValue,
                 "STRING": m.stringValue}[kind]
        field.extend(elements)
    return m


def from_message(m):
    kind = PbMessage.Type.Name(m.type)
    if kind == "LIST":
        return (kind, [from_message(child) for child in m.list])
    return (kind, list({"INT32": m.int32Value, "INT64": m.int64Value, "DOUBLE": m.doubleValue,
                        "STRING": m.stringValue}[kind]))


def describe(tree):
    """The text the probe prints for a tree."""
    kind, elements = tree
    if kind == "LIST":
        return "LIST[" + ", ".join(describe(child) for child in elements) + "]"
    if kind == "STRING":
        return "STRING[" + ", ".join(_quote(e) for e in elements) + "]"
    if kind == "DOUBLE":
        return "DOUBLE[" + ", ".join(_double(e) for e in elements) + "]"
    return kind + "[" + ", ".join(str(e) for e in elements) + "]"


def _quote(data):
    out = '"'
    for byte in data:
        char = chr(byte)
        if char in '"\\':
            out += "\\" + char
        elif 0x20 <= byte < 0x7F:
            out += char
        else:
            out += "\\x%02x" % byte
    return out + '"'


def _double(value):
    text = "%.17g" % value
    return text


def frame(message_id, payload, compress=False, version=1, options=0):
    flags = 0
    if compress:
        payload = zlib.compress(payload)
        flags = COMPRESSED
    return HEADER.pack(version, flags, options, message_id, HEADER.size + len(payload)) + payload


def read_exactly(sock, size):
    data = b""
    while len(data) < size:
        chunk = sock.recv(size - len(data))
        if not chunk:
            raise EOFError("connection closed")
        data += chunk
    return data


def read_frame(sock):
    """(header fields, raw payload as sent, payload inflated)."""
    version, flags, options, message_id, length = HEADER.unpack(read_exactly(sock, HEADER.size))
    raw = read_exactly(sock, length - HEADER.size)
    payload = zlib.decompress(raw) if flags & COMPRESSED else raw
    return (version, flags, options, message_id, length), raw, payload


def reply(code, value):
    return to_message(("LIST", [("INT32", [code]), value])).SerializeToString()
