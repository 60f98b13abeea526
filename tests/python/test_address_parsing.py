"""Python's ipaddress module judges the library's address parsers.

Every text that ipaddress accepts must be accepted by ours and print as the
same address in our own text form (IPv4 dotted decimal; IPv6 as eight groups
of four lower-case hexadecimal digits, which is ipaddress's exploded form).
Of the texts that ipaddress rejects, ours accepts only the lenient forms
listed below with their expected results, and rejects all others.

The probe executable is found through TRELLIMOND_ADDRESS_PROBE.
"""

import ipaddress
import os
import random
import subprocess

import pytest

PROBE = os.environ.get("TRELLIMOND_ADDRESS_PROBE")

pytestmark = pytest.mark.skipif(
    not PROBE,
    reason="TRELLIMOND_ADDRESS_PROBE is not set (path of the address_probe executable)",
)

# Texts ipaddress rejects but our IPv4 parser accepts on purpose: leading
# white space before each number, a sign, leading zeros and runs of dots.
LENIENT_IPV4 = {
    " 1.2.3.4": "1.2.3.4",
    "\t1.2.3.4": "1.2.3.4",
    "1. 2.3.4": "1.2.3.4",
    "1.2.3. 4": "1.2.3.4",
    "01.002.3.4": "1.2.3.4",
    "000.000.000.000": "0.0.0.0",
    "010.0.0.1": "10.0.0.1",
    "0255.255.255.255": "255.255.255.255",
    "+1.2.3.4": "1.2.3.4",
    "1.+2.3.+4": "1.2.3.4",
    "-0.1.2.3": "0.1.2.3",
    "1..2.3.4": "1.2.3.4",
    "1.2...3.4": "1.2.3.4",
    "1.2.3....4": "1.2.3.4",
    " +010..2. -0.4": "10.2.0.4",
}

# Texts ipaddress rejects but our IPv6 parser accepts on purpose: a single
# colon at the start or end stands for the double colon, also next to a
# dotted quad, and a third colon beside a double colon is absorbed.
Z = "0000"
LENIENT_IPV6 = {
    ":": ":".join([Z] * 8),
    ":1": ":".join([Z] * 7 + ["0001"]),
    "1:": ":".join(["0001"] + [Z] * 7),
    ":1:2": ":".join([Z] * 6 + ["0001", "0002"]),
    "1:2:": ":".join(["0001", "0002"] + [Z] * 6),
    ":1:2:3:4:5:6:7": ":".join([Z] + ["%04x" % i for i in range(1, 8)]),
    "1:2:3:4:5:6:7:": ":".join(["%04x" % i for i in range(1, 8)] + [Z]),
    "1:::2": ":".join(["0001"] + [Z] * 6 + ["0002"]),
    "a:b:::c": ":".join(["000a", "000b"] + [Z] * 5 + ["000c"]),
    ":1.2.3.4": ":".join([Z] * 6 + ["0102", "0304"]),
    ":ffff:10.0.0.1": ":".join([Z] * 5 + ["ffff", "0a00", "0001"]),
    "1:::1.2.3.4": ":".join(["0001"] + [Z] * 5 + ["0102", "0304"]),
    "1:::2:1.2.3.4": ":".join(["0001"] + [Z] * 4 + ["0002", "0102", "0304"]),
}

# Texts both reject, beyond the generated ones; among them the compressed
# forms whose groups leave the double colon nothing to stand for.
REJECTED_IPV4 = [
    "1.2.3.256", "1.2.3.-1", "256.0.0.0", "99999999999.1.1.1", "4294967297.1.1.1",
    "1.1.1.-4294967295", "1.2.3", "1.2.3.4.5", "1.2.3.4.", ".1.2.3.4", "1.2.3.4 ",
    "1 .2.3.4", "a.b.c.d", "1.2.3.x", "0x1.2.3.4", "1,2,3,4", "1.2.3.4/24", "::1",
    "1.2.3.+", "1.2.3.-", "1.2.3.4x", "", ".", "...",
]
REJECTED_IPV6 = [
    "1:2:3:4:5:6:7:8::", "::1:2:3:4:5:6:7:8", "1:2:3:4::5:6:7:8", "1:2:3:4:5:6:7::8:9",
    "1:2:3:4:5:6:7:8:9", "1:2:3:4:5:6:7:8:", ":1:2:3:4:5:6:7:8",
    "1:2:3:4:5::6:1.2.3.4", "1:2:3:4:5:6::1.2.3.4", "::1:2:3:4:5:6:1.2.3.4",
    "1:2:3:4:5:1.2.3.4", "1:2:3:4:5:6:7:1.2.3.4", "12345::1", "g::1", "1.2.3.4",
    ":::", ":::1", "1:::", "1::2::3", ":1:", "1:2", "1:2:3:4:5:6:7", " ::1", "::1 ",
    "::01.2.3.4", "::256.1.1.1", "::1.2.3", "::1.2.3.4.5", "fe80::1/64", "::ffff:1.2.3.04",
    "0x1::", "-1::", "+1::", "::-1", "1::x", "[::1]",
]

MASK16 = 0xFFFF


def _groups_of(value):
    return [(value >> (16 * (7 - i))) & MASK16 for i in range(8)]


def _hex_group(value, rng):
    """A group as ipaddress accepts it: with or without leading zeros, either case."""
    text = ("%x" % value) if rng.random() < 0.6 else ("%04x" % value)
    return text.upper() if rng.random() < 0.3 else text


def _compressed_parts(groups, start, length, rng):
    """The texts before and after "::" when groups[start:start+length] are left out."""
    head = ":".join(_hex_group(g, rng) for g in groups[:start])
    tail = ":".join(_hex_group(g, rng) for g in groups[start + length:])
    return head, tail


def _quad(rng):
    return ".".join(str(rng.randrange(256)) for _ in range(4))


def _generated_ipv6(rng):
    texts = []
    # Full forms.
    for _ in range(30):
        groups = _groups_of(rng.getrandbits(128))
        texts.append(":".join(_hex_group(g, rng) for g in groups))
    # Compressed at every position and with every length of the zero run,
    # twice with different groups and spellings.
    for start in list(range(8)) * 2:
        for length in range(1, 9 - start):
            groups = [rng.randrange(1, MASK16 + 1) for _ in range(8)]
            head, tail = _compressed_parts(groups, start, length, rng)
            texts.append(head + "::" + tail)
    # Six groups and a dotted quad, full and compressed at every position.
    groups = [rng.randrange(1, MASK16 + 1) for _ in range(6)]
    texts.append(":".join(_hex_group(g, rng) for g in groups) + ":" + _quad(rng))
    for start in range(6):
        for length in range(1, 7 - start):
            groups = [rng.randrange(1, MASK16 + 1) for _ in range(6)]
            head, tail = _compressed_parts(groups, start, length, rng)
            texts.append(head + "::" + (tail + ":" if tail else "") + _quad(rng))
    texts += ["::ffff:10.0.0.1", "::1.2.3.4", "::0.0.0.0", "::255.255.255.255", "64:ff9b::192.0.2.33"]
    texts += ["::", "::1", "1::", "FE80::1", "fe80::1", "2001:DB8:0:0:0:0:0:1", "ffff:" * 7 + "ffff"]
    return texts


def _invalid_ipv6_mutations(valid, rng):
    """Texts made invalid for both parsers from valid ones."""
    out = []
    for text in rng.sample(valid, 40):
        pos = rng.randrange(len(text) + 1)
        out.append(text[:pos] + rng.choice("gz -") + text[pos:])
    for text in rng.sample([t for t in valid if "." not in t and t != "::"], 20):
        # One group of five digits.
        parts = text.split(":")
        i = rng.choice([i for i, part in enumerate(parts) if part])
        parts[i] = parts[i].rjust(5, "1")
        out.append(":".join(parts))
    for _ in range(15):
        # Eight groups around a double colon, at a random place.
        groups = ["%x" % rng.randrange(MASK16 + 1) for _ in range(8)]
        cut = rng.randrange(9)
        out.append(":".join(groups[:cut]) + "::" + ":".join(groups[cut:]))
    return out


def _generated_ipv4(rng):
    texts = ["0.0.0.0", "255.255.255.255", "10.0.0.1", "192.168.1.100", "127.0.0.1"]
    for _ in range(60):
        texts.append(".".join(str(rng.randrange(256)) for _ in range(4)))
    return texts


def _build_cases():
    rng = random.Random(20210)
    v4 = _generated_ipv4(rng) + list(LENIENT_IPV4) + REJECTED_IPV4
    v6_valid = _generated_ipv6(rng)
    v6 = v6_valid + list(LENIENT_IPV6) + REJECTED_IPV6 + _invalid_ipv6_mutations(v6_valid, rng)
    cases = [("4", t) for t in dict.fromkeys(v4)] + [("6", t) for t in dict.fromkeys(v6) if t]
    return cases


CASES = _build_cases()


def _judge(family, text):
    """The expected probe output, with ipaddress as the judge."""
    try:
        if family == "4":
            return "ok " + str(ipaddress.IPv4Address(text))
        return "ok " + ipaddress.IPv6Address(text).exploded
    except ValueError:
        lenient = LENIENT_IPV4 if family == "4" else LENIENT_IPV6
        if text in lenient:
            return "ok " + lenient[text]
        return "reject"


@pytest.fixture(scope="module")
def probe_results():
    lines = "".join("%s %s\n" % (family, text) for family, text in CASES + [("6", "")])
    done = subprocess.run([PROBE], input=lines, capture_output=True, text=True, check=True, timeout=60)
    outputs = done.stdout.splitlines()
    assert len(outputs) == len(CASES) + 1, done.stderr
    results = dict(zip(CASES, outputs))
    results["empty"] = outputs[-1]
    return results


def _judge_accepts(family, text):
    try:
        (ipaddress.IPv4Address if family == "4" else ipaddress.IPv6Address)(text)
        return True
    except ValueError:
        return False


def test_cases_cover_every_kind():
    def count(family, accepted):
        return sum(1 for f, t in CASES if f == family and _judge_accepts(f, t) == accepted)

    assert len(CASES) >= 300
    assert count("6", True) >= 120
    assert count("6", False) >= 100
    assert count("4", True) >= 50
    assert count("4", False) >= 30


@pytest.mark.parametrize("family,text", CASES, ids=["%s:%r" % c for c in CASES])
def test_parser_agrees_with_ipaddress(probe_results, family, text):
    assert probe_results[(family, text)] == _judge(family, text)


def test_lenient_forms_are_rejected_by_the_judge():
    # The lists above must hold only texts that ipaddress refuses; otherwise
    # they would hide a difference.
    for text in LENIENT_IPV4:
        with pytest.raises(ValueError):
            ipaddress.IPv4Address(text)
    for text in LENIENT_IPV6:
        with pytest.raises(ValueError):
            ipaddress.IPv6Address(text)


def test_empty_ipv6_text_is_a_parse_error(probe_results):
    assert probe_results["empty"] == "error"
