#!/usr/bin/env python3
"""Writes a synthetic contest log: station i worked 1 to 3 times, so every
station gets one card of up to three QSOs.  Usage: make-log.py CARDS FILE"""
import sys

cards, path = int(sys.argv[1]), sys.argv[2]


def field(name, value):
    return f"<{name}:{len(value.encode())}>{value} "


with open(path, "w", newline="") as out:
    out.write("Synthetic contest log\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\r\n")
    for i in range(cards):
        call = f"DL{i % 10}{chr(65 + i // 676 % 26)}{chr(65 + i // 26 % 26)}{chr(65 + i % 26)}"
        for k in range(i % 3 + 1):
            minute = (i * 3 + k) % 1440
            out.write(field("CALL", call) + field("QSO_DATE", f"202612{12 + k:02d}")
                      + field("TIME_ON", f"{minute // 60:02d}{minute % 60:02d}") + field("BAND", "20m")
                      + field("MODE", "SSB") + field("RST_SENT", "59") + field("QSL_SENT", "R") + "<EOR>\r\n")
