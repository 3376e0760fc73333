#!/usr/bin/env python3
"""Starts the program and reads it the way a screen reader does: over the desktop's accessibility bus
(AT-SPI). Prints one JSON object: the names of the two result lists, the combo boxes' labels, the ball
strip, and the first row of the win list after the "Lotto" button was pressed through its accessible
action. Run inside a D-Bus session with an X display; exits non-zero when the program never shows up.

Usage: atspi_reader.py PROGRAM
"""
import json
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.2)
    return None


def find_app(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


def walk(node, found):
    """Every element by name, as a reader walks them; list rows are not walked into."""
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        found.append(child)
        if child.get_role() not in (Atspi.Role.LIST, Atspi.Role.TABLE, Atspi.Role.LIST_BOX):
            walk(child, found)
    return found


def named(elements, name, roles):
    for e in elements:
        if e.get_name() == name and e.get_role() in roles:
            return e
    return None


def main():
    program = sys.argv[1]
    proc = subprocess.Popen([program])
    try:
        app = wait_for(lambda: find_app(proc.pid), 30)
        if app is None:
            print(json.dumps({"error": "the program never showed up on the accessibility bus"}))
            return 1
        frame = wait_for(lambda: app.get_child_at_index(0) if app.get_child_count() > 0 else None, 30)
        elements = walk(frame, [])
        lists = [e.get_name() for e in elements if e.get_role() in (Atspi.Role.LIST, Atspi.Role.LIST_BOX)]
        combos = []
        for e in elements:
            if e.get_role() != Atspi.Role.COMBO_BOX:
                continue
            for relation in e.get_relation_set():
                if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                    combos.append(relation.get_target(0).get_name())
        strips = [e.get_name() for e in elements if (e.get_name() or "").startswith(("Brak wylosowanych", "Wylosowane"))]
        result = {"frame": frame.get_name(), "lists": lists, "combos": combos, "stripBefore": strips}

        lotto = named(elements, "Lotto", (Atspi.Role.PUSH_BUTTON,))
        wins = named(elements, "Wygrane zakłady", (Atspi.Role.LIST, Atspi.Role.LIST_BOX))
        if lotto is None or wins is None:
            result["error"] = "no Lotto button or no win list"
            print(json.dumps(result, ensure_ascii=False))
            return 1
        action = lotto.get_action_iface()
        action.do_action(0)
        wait_for(lambda: wins.get_child_count() > 0, 30)
        if wins.get_child_count() > 0:
            row = wins.get_child_at_index(0)
            result["firstWin"] = row.get_name()
            result["firstWinDescription"] = row.get_description()
        result["stripAfter"] = [e.get_name() for e in walk(frame, []) if (e.get_name() or "").startswith("Wylosowane")]
        print(json.dumps(result, ensure_ascii=False))
        return 0
    finally:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()


if __name__ == "__main__":
    sys.exit(main())
