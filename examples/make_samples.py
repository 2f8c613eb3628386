#!/usr/bin/python3
"""Writes our sample QLX files: Windows-1251 text with CR LF line ends.

    /usr/bin/python3 examples/make_samples.py

The output is the same on every run (fixed seed), so the files can be committed and
regenerated without noise.
"""

import pathlib
import random

HERE = pathlib.Path(__file__).resolve().parent

NAME_COLUMN, NAME_WIDTH = 1, 26
RESULT_COLUMN, RESULT_WIDTH = 27, 8
SPLITS_COLUMN = 36

HEADER = [
    "Version 1",
    f"@NAME {NAME_COLUMN},{NAME_WIDTH}",
    f"@RESULT {RESULT_COLUMN},{RESULT_WIDTH}",
    f"@SPLITS {SPLITS_COLUMN}",
]

# The small event used throughout the documentation and the tests.
EXAMPLE_EVENT = HEADER + [
    "Кубок района, 12 мая",
    "#М21,3 КП,4.200 км",
    "Иванов Иван                0:25:10 6:05 7:12 5:40 6:13",
    "Петров Пётр                0:27:02 6:30 7:01 6:44 6:47",
    "Сидоров Олег                    сн",
    "#Ж21,3 КП,4.200 км",
    "Смирнова Анна              0:31:15 7:20 8:02 7:33 8:20",
]

# The worked example of docs/analysis.md: three complete runners and one who gave up after
# two legs (leg times 1:40 3:20 2:30 0:50 are the fastest on every leg).
LOSS_EXAMPLE = HEADER + [
    "Пример разбора потерь",
    "#М21,3 КП,2.500 км",
    "Алексеев Антон             0:08:20 1:40 3:20 2:30 0:50",
    "Борисов Борис              0:10:00 2:00 4:00 3:00 1:00",
    "Волков Виктор              0:10:25 1:50 3:40 4:00 0:55",
    "Громов Глеб                0:09:10 1:40 4:20",
]

# Courses of the regional event: controls, length in metres, and the groups on it with
# their size and pace (seconds per kilometre of the typical runner of the group).
COURSES = [
    (15, 9400, [("М21", 30, 330), ("М35", 24, 370)]),
    (12, 6800, [("Ж21", 26, 400), ("М20", 22, 360), ("М45", 23, 410)]),
    (10, 5100, [("Ж20", 20, 430), ("Ж35", 22, 460), ("М55", 21, 470)]),
    (8, 3900, [("М16", 25, 420), ("Ж16", 23, 470), ("Ж45", 20, 500)]),
    (6, 2700, [("М14", 26, 480), ("Ж14", 24, 520), ("Ж55", 18, 560)]),
    (5, 1850, [("М12", 22, 560), ("Ж12", 21, 600)]),
]


def read_names(path):
    """The lists of runner_names.txt: a list per "[heading]", one name a line."""
    lists = {}
    current = None
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            current = lists.setdefault(line[1:-1], [])
        else:
            current.append(line)
    return lists


# The regional sample was drawn from the first names of each list; more would change it.
NAMES = read_names(HERE / "runner_names.txt")
SURNAMES = NAMES["surnames"][:64]
MALE_NAMES = NAMES["male"][:25]
FEMALE_NAMES = NAMES["female"][:24]


def female_surname(surname):
    if surname.endswith(("ов", "ев", "ёв", "ин")):
        return surname + "а"
    return surname  # Сидоренко, Мельник and the like do not change


def hms(seconds):
    return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def ms(seconds):
    return f"{seconds // 60}:{seconds % 60:02d}"


def runner_line(name, result_text, leg_texts):
    assert len(name.encode("cp1251")) <= NAME_WIDTH, name
    assert len(result_text) <= RESULT_WIDTH, result_text
    line = name.ljust(NAME_WIDTH) + result_text.rjust(RESULT_WIDTH)
    if leg_texts:
        line = line.ljust(SPLITS_COLUMN - 1) + " ".join(leg_texts)
    return line


def leg_lengths(rng, controls, length):
    """Splits the course length into controls + 1 legs, the finish leg being short."""
    weights = [rng.uniform(0.5, 1.8) for _ in range(controls)]
    finish = 0.25
    total = sum(weights) + finish
    return [length * w / total for w in weights] + [length * finish / total]


def regional_event():
    rng = random.Random(20260914)
    lines = HEADER + ["Первенство области по спортивному ориентированию, 14 сентября"]
    used_names = set()

    def new_name(female):
        while True:
            surname = rng.choice(SURNAMES)
            first = rng.choice(FEMALE_NAMES if female else MALE_NAMES)
            name = f"{female_surname(surname) if female else surname} {first}"
            if name not in used_names:
                used_names.add(name)
                return name

    accepted = 0
    for controls, length, groups in COURSES:
        legs = leg_lengths(rng, controls, length)
        # Some legs are harder than their length says (climb, thick forest).
        difficulty = [rng.uniform(0.8, 1.5) for _ in legs]
        for group, size, pace in groups:
            lines.append(f"#{group},{controls} КП,{length // 1000}.{length % 1000:03d} км")
            female = group.startswith("Ж")
            finishers = []
            others = []
            for _ in range(size):
                name = new_name(female)
                form = rng.lognormvariate(0, 0.18)
                times = []
                for metres, hard in zip(legs, difficulty):
                    t = metres / 1000 * pace * hard * form * rng.uniform(0.9, 1.12)
                    if rng.random() < 0.07:
                        t += rng.uniform(30, 300)  # a mistake at this control
                    times.append(max(8, int(round(t))))
                fate = rng.random()
                if fate < 0.04:
                    others.append(runner_line(name, "сн", []))
                elif fate < 0.08:
                    # Missed a control: the card has no punch there, the rest is shown.
                    miss = rng.randrange(1, controls)
                    texts = [ms(t) for t in times]
                    texts[miss] = "-"
                    # A dash keeps the result column from looking like a name word or
                    # a time to a reader that splits the line into tokens.
                    others.append(runner_line(name, "-", texts))
                elif fate < 0.10:
                    # Retired on the way: no result, the legs run so far.
                    gone = rng.randrange(1, controls)
                    others.append(runner_line(name, "-", [ms(t) for t in times[:gone]]))
                else:
                    texts = [ms(t) for t in times]
                    if rng.random() < 0.05:
                        # A control whose station did not record the punch: its leg shows a
                        # dash and the next leg runs from the control before it.
                        miss = rng.randrange(0, controls)
                        merged = times[miss] + times[miss + 1]
                        texts[miss] = "-"
                        texts[miss + 1] = ms(merged)
                    finishers.append((sum(times), runner_line(name, hms(sum(times)), texts)))
            finishers.sort(key=lambda entry: entry[0])
            lines.extend(line for _, line in finishers)
            lines.extend(others)
            accepted += len(finishers)
    assert accepted >= 300, accepted
    return lines


def write(name, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp1251")
    (HERE / name).write_bytes(data)


if __name__ == "__main__":
    write("example_event.qlx", EXAMPLE_EVENT)
    write("loss_example.qlx", LOSS_EXAMPLE)
    write("regional_event.qlx", regional_event())
