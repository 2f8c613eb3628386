#!/usr/bin/env python3
"""Writes the hand-made fuzzing seeds: small QLX files, each aimed at one corner of the
format, stored as Windows-1251 like real files. Run from anywhere; writes into seeds/ beside itself."""
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
HEADER = ["Version 1", "@NAME 1,26", "@RESULT 27,8", "@SPLITS 36"]


def runner(name, result, legs):
    return f"{name:<26} {result:>7} {' '.join(legs)}"


SEEDS = {
    # Two groups on one course and one on another, CR LF line ends.
    "two_courses.qlx": ("\r\n", HEADER + [
        "Осенний кросс",
        "#М21,3 КП,4.200 км",
        runner("Иванов Иван", "0:25:10", ["6:05", "7:12", "5:40", "6:13"]),
        runner("Сидоров Олег", "сн", []),
        "#Ж21,3 КП,4.200 км",
        runner("Смирнова Анна", "0:31:15", ["7:20", "8:02", "7:33", "8:20"]),
        "#М40,2 КП,4.2 км",
        runner("Кузнецов Пётр", "0:20:00", ["9:00", "-", "5:00"]),
    ]),
    # Runners before any group line, blanks around fields, a group of 10 bytes.
    "no_group_first.qlx": ("\n", [" Version 1", "@ NAME 1,26", "@RESULT 27,8", "@SPLITS 36",
        "#Title that looks like a group",
        runner("Без группы", "1:02:03", ["0:00", "5:00"]),
        "# ДесятьБукв , 12 КП , 0.050 км ,extra",
        runner("Долгий Бег", "10:00:00", ["99:59"] * 45),
    ]),
    # Tavrino's loose reading: names of several words, a digit first word, odd time texts.
    "tavrino_tokens.qlx": ("\r\n", HEADER + [
        "Кубок, 12 мая",
        "#Ж21,12 КП,5.400 км",
        "Иванова  Анна Пётровна  1:03:07 5:10 4:58 45 5 5:3 61:00 12:34 1:02:03 abc",
        "7 Семёрка 0:50:00 1:00 2:00 3:00 4:00 5:00 6:00 7:00 8:00 9:00 10:00 11:00 12:00 13:00 14:00",
        "Пустая",
        "#Ж35",
        "#Ж40,-3 КП",
        "Одна Строка 0:10:00 10:00",
    ]),
    # Headers overridden and in another order, the finish leg listed or not.
    "header_order.qlx": ("\n", ["Version1", "@SPLITS 40", "@RESULT 30,9", "@NAME 2,25", "@SPLITS 38",
        "Title",
        "#A,2 КП,1.000 км",
        " " + f"{'Runner One':<28}{'0:10:00':>9} 3:00 3:00 4:00",
        " " + f"{'Runner Two':<28}{'0:11:00':>9} 3:30 3:30",
    ]),
}


def regional_digest():
    """The regional sample cut down to its header and the first two runners of each group:
    every course of a real-sized event in a few kilobytes, which keeps fuzzing fast."""
    path = os.path.join(HERE, "..", "..", "examples", "regional_event.qlx")
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    kept, runners = lines[:5], 0
    for line in lines[5:]:
        if line.startswith(b"#"):
            kept.append(line)
            runners = 0
        elif runners < 2 and line:
            kept.append(line)
            runners += 1
    return b"\r\n".join(kept) + b"\r\n"


def main():
    for name, (end, lines) in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(end.join(lines).encode("cp1251") + end.encode())
    with open(os.path.join(HERE, "regional_digest.qlx"), "wb") as f:
        f.write(regional_digest())


if __name__ == "__main__":
    main()
