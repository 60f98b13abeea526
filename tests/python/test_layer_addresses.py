"""Independent judges of the address texts that the layer configurations
make and accept: Python's ipaddress for netmasks, the slash forms of IPv4
and IPv6 addresses and the address checks, and a MAC classifier written
from the three accepted forms, apart from the library's pattern.

The probe executable is found through TRELLIMOND_LAYER_ADDRESS_PROBE."""

import ipaddress
import os
import random
import subprocess

import pytest

PROBE = os.environ.get("TRELLIMOND_LAYER_ADDRESS_PROBE")

pytestmark = pytest.mark.skipif(
    not PROBE, reason="TRELLIMOND_LAYER_ADDRESS_PROBE is not set (path of the layer_address_probe executable)")

HEX_DIGITS = "0123456789abcdefABCDEF"
SEPARATORS = ":.-"


def ask(questions):
    """The probe's answers to [(question, text)], in order."""
    lines = "".join("%s %s\n" % q for q in questions)
    done = subprocess.run([PROBE], input=lines, capture_output=True, text=True, check=True, timeout=60)
    answers = done.stdout.splitlines()
    assert len(answers) == len(questions), done.stderr
    return answers


def test_the_netmask_of_every_prefix_length():
    answers = ask([("netmask", str(n)) for n in range(33)])
    assert answers == [str(ipaddress.IPv4Network("0.0.0.0/%d" % n).netmask) for n in range(33)]


def _ipv4_slash_texts(rng):
    texts = ["10.1.1.2/24", "10.1.1.2/0", "10.1.1.2/32", "10.1.1.2/08", "255.255.255.255/1", "0.0.0.0/00"]
    for _ in range(80):
        address = ".".join(str(rng.randrange(256)) for _ in range(4))
        texts.append("%s/%d" % (address, rng.randrange(34)))
    # Rejected by both: leading zeros in an octet, octets or prefixes out of
    # range, missing parts.
    texts += ["010.1.1.2/24", "10.1.1.256/24", "10.1.1.2/33", "10.1.1/24", "10.1.1.2/", "10.1.1.2", "/24",
              "10.1.1.2/2x", "a.b.c.d/8", "1.2.3.4/-1"]
    return texts


def _ipv4_judge(text):
    """What IpSet's slash form must make of `text`: the address and netmask,
    or None. ipaddress reads prefix lengths of any number of digits; the
    library's form takes one or two."""
    prefix = text.rpartition("/")[2]
    if "/" not in text or not 1 <= len(prefix) <= 2:
        return None
    try:
        interface = ipaddress.IPv4Interface(text)
    except ValueError:
        return None
    return "ok %s %s" % (interface.ip, interface.netmask)


def test_the_slash_form_of_an_ipv4_address_gives_its_address_and_netmask():
    texts = _ipv4_slash_texts(random.Random(7))
    for text, answer in zip(texts, ask([("ipv4prefix", t) for t in texts])):
        expected = _ipv4_judge(text)
        assert answer == (expected or "none"), text


def _ipv6_addresses(rng):
    addresses = [ipaddress.IPv6Address(rng.getrandbits(128)) for _ in range(30)]
    addresses += [ipaddress.IPv6Address(0), ipaddress.IPv6Address(1), ipaddress.IPv6Address("2001:db8::5"),
                  ipaddress.IPv6Address("::ffff:10.0.0.1"), ipaddress.IPv6Address("fe80::1")]
    return addresses


def _ipv6_spellings(address):
    """The canonical texts of `address`: compressed, exploded, and the dotted
    tail of an IPv4-mapped address."""
    spellings = [address.compressed, address.exploded]
    if address.ipv4_mapped is not None:
        spellings.append("::ffff:%s" % address.ipv4_mapped)
    return spellings


def test_a_manual_ipv6_address_keeps_its_text_and_prefix_length():
    rng = random.Random(11)
    cases = []
    for address in _ipv6_addresses(rng):
        for spelling in _ipv6_spellings(address):
            for prefix in (rng.randrange(129), 0, 128, rng.randrange(129, 1000)):
                cases.append((address, spelling, "%s/%d" % (spelling, prefix), prefix))
            cases.append((address, spelling, spelling, None))
    answers = ask([("ipv6manual", text) for _, _, text, _ in cases])
    for (address, spelling, text, prefix), answer in zip(cases, answers):
        if prefix is None:
            assert answer == "ok %s 64" % spelling, text
            continue
        try:
            interface = ipaddress.IPv6Interface(text)
        except ValueError:
            assert answer == "bad", text
            continue
        kind, sent_address, sent_prefix = answer.split(" ")
        assert kind == "ok", text
        assert ipaddress.IPv6Address(sent_address) == interface.ip == address, text
        assert int(sent_prefix) == interface.network.prefixlen == prefix, text
    assert ask([("ipv6manual", "/48"), ("ipv6manual", "2001:db8::5/0128")]) == ["bad", "bad"]


def test_the_address_checks_accept_what_ipaddress_accepts():
    rng = random.Random(13)
    v4 = [str(ipaddress.IPv4Address(rng.getrandbits(32))) for _ in range(30)] + ["0.0.0.0", "255.255.255.255"]
    v6 = [text for address in _ipv6_addresses(rng) for text in _ipv6_spellings(address)]
    neither = ["", " ", "10.0.0.1/24", "fe80::1/64", "256.1.1.1", "10.0.0", "1:2:3:4:5:6:7:8:9", "g::1", "::1 ",
               "host", "1.2.3.4.5", "[::1]"]
    questions = [(kind, text) for text in v4 + v6 + neither for kind in ("layer3", "ipv4", "ipv6")]
    answers = dict(zip(questions, ask(questions)))

    def accepted(parse, text):
        try:
            parse(text)
            return True
        except ValueError:
            return False

    for text in v4 + v6 + neither:
        is_v4 = accepted(ipaddress.IPv4Address, text)
        is_v6 = accepted(ipaddress.IPv6Address, text)
        assert answers[("ipv4", text)] == str(is_v4).lower(), text
        assert answers[("ipv6", text)] == str(is_v6).lower(), text
        assert answers[("layer3", text)] == str(is_v4 or is_v6).lower(), text


def is_mac(text):
    """The three forms, read group by group: six groups of one or two hex
    digits or three of four, each pair of groups joined by one of ":.-";
    or twelve hex digits."""
    if len(text) == 12 and all(c in HEX_DIGITS for c in text):
        return True
    groups, current = [], ""
    for char in text:
        if char in SEPARATORS:
            groups.append(current)
            current = ""
        elif char in HEX_DIGITS:
            current += char
        else:
            return False
    groups.append(current)
    sizes = [len(group) for group in groups]
    return (len(sizes) == 6 and all(1 <= size <= 2 for size in sizes)) or (len(sizes) == 3 and sizes == [4, 4, 4])


def _mac_texts(rng):
    texts = ["00:11:22:33:44:55", "0:1:2:a:B:c", "00-11.22:33-44.55", "0011.2233.4455", "0011-2233-4455",
             "a1b2c3d4e5f6", "", "00:11:22:33:44", "00:11:22:33:44:55:66", "000:11:22:33:44:55", "0011.22334455",
             "00:11:22:33:44:5g", " 00:11:22:33:44:55", "00:11:22:33:44:55 ", "00::11:22:33:44:55"]
    # Near the valid forms: mostly valid group sizes and separators, now and
    # then a group too short or too long, a foreign separator or digit.
    for count, sizes, times in [(6, [1] + [2] * 8 + [0, 3], 200), (3, [4] * 8 + [3, 5], 150), (5, [2], 40),
                               (7, [2], 40), (4, [3, 4], 40)]:
        for _ in range(times):
            groups = ["".join(rng.choice(HEX_DIGITS) for _ in range(rng.choice(sizes))) for _ in range(count)]
            separators = [rng.choice(SEPARATORS * 20 + " _/") for _ in range(count - 1)]
            text = groups[0] + "".join(s + g for s, g in zip(separators, groups[1:]))
            if rng.random() < 0.1:
                at = rng.randrange(len(text) + 1)
                text = text[:at] + rng.choice("gG: ") + text[at:]
            texts.append(text)
    for length in (11, 12, 13):
        for _ in range(20):
            texts.append("".join(rng.choice(HEX_DIGITS + "g") for _ in range(length)))
    return texts


def test_mac_addresses_are_classified_as_an_independent_reading_classifies_them():
    texts = _mac_texts(random.Random(17))
    answers = ask([("mac", t) for t in texts])
    assert 100 < sum(is_mac(t) for t in texts) < len(texts) - 200, "the generated texts hold valid addresses"
    for text, answer in zip(texts, answers):
        assert answer == str(is_mac(text)).lower(), repr(text)
