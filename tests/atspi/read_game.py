#!/usr/bin/python3
"""Plays a seeded game by the keyboard alone and reads it as a screen reader
does: through the desktop's accessibility bus (AT-SPI), never from the
window's pixels. Run inside a D-Bus session on an X display (run.sh sets
both up). Prints every text it read; exits non-zero when something a
player needs could not be read.

Usage: read_game.py GAME [DAYS]: plays at least DAYS days (1), and on until
the manager's first match, then ends the game through its closing question.
"""
import os
import subprocess
import sys
import time

import pyatspi

GAME = sys.argv[1]
DAYS = int(sys.argv[2]) if len(sys.argv) > 2 else 1
ANNOUNCEMENT = "Oznámení"  # the description of a window's announcement line
ENTRIES = ["Klub", "Soupiska", "Obchod", "Skaut", "Statistiky", "Historie"]
LIMIT = 90  # seconds to wait for one window or one text
MOST_DAYS = 12  # the manager's first match comes before this


def say(kind, text):
    print(f"{kind}: {text}", flush=True)


def fail(text):
    print(f"CHYBA: {text}", flush=True)
    sys.exit(1)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def wait_for(what, probe):
    end = time.time() + LIMIT
    while time.time() < end:
        try:
            value = probe()
        except Exception:  # a window closing while it is read
            value = None
        if value:
            return value
        time.sleep(0.1)
    fail(f"nedočkal jsem se: {what}")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == "dravelin":
            return app
    return None


def descendants(acc, depth=0):
    if acc is None or depth > 12:
        return
    yield acc
    for i in range(acc.childCount):
        yield from descendants(acc.getChildAtIndex(i), depth + 1)


def active_window(app):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE):
            return w
    return None


def announcement(window):
    for acc in descendants(window):
        if acc.getRole() == pyatspi.ROLE_LABEL and acc.description == ANNOUNCEMENT:
            return acc.name
    return ""


def focused(window):
    for acc in descendants(window):
        if acc.getState().contains(pyatspi.STATE_FOCUSED):
            return acc
    return None


def role_name(acc):
    return acc.getRoleName()


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    game = subprocess.Popen([GAME], env=env)
    try:
        app = wait_for("hra na sběrnici přístupnosti", application)
        say("aplikace", app.name)
        # The welcome screen, then the saved-games menu.
        w = wait_for("uvítací okno", lambda: active_window(app))
        say("okno", f"{w.name} ({role_name(w)})")
        key("Return")
        menu = wait_for("menu", lambda: (lambda a: a if a and a.name == "MENU" else None)(
            active_window(app)))
        say("okno", f"{menu.name} ({role_name(menu)})")
        for acc in descendants(menu):
            if acc.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON):
                say("  ovládací prvek", f"{role_name(acc)} \"{acc.name}\"")
        key("alt+h")  # "Nahrát hru"
        frame = wait_for("hlavní obrazovka se hrou", lambda: (
            lambda a: a if a and a.name == "Dravelin" and
            announcement(a).startswith("Hra nahrána") else None)(active_window(app)))
        say("okno", f"{frame.name} ({role_name(frame)})")
        say("oznámení", announcement(frame))
        found = {}
        for acc in descendants(frame):
            if acc.getRole() == pyatspi.ROLE_MENU_ITEM:
                found[acc.name] = acc
        for name in ENTRIES:
            if name not in found:
                fail(f"položka menu \"{name}\" chybí")
            say("  položka menu", name)
        f = focused(frame)
        say("  fokus", f"{role_name(f)} \"{f.name}\"" if f else "nikde")
        if f is None or f.name != "Odehrát další den":
            fail("fokus nestojí na ovládání dalšího dne")
        seen = {"stránka výsledků": 0, "skóre zápasu": 0, "zpráva": 0}
        day = 0
        while day < DAYS or (seen["skóre zápasu"] == 0 and day < MOST_DAYS):
            play_day(app, seen, day)
            day += 1
        # The closing question, read and answered "Ano" by its key.
        key("alt+F4")
        box = wait_for("otázka na konec", lambda: (
            lambda a: a if a and a.name == "Otázka" and announcement(a) else None)(
                active_window(app)))
        say("zpráva", announcement(box))
        seen["zpráva"] += 1
        f = focused(box)
        say("  fokus", f"{role_name(f)} \"{f.name}\"" if f else "nikde")
        key("alt+a")
        if game.wait(LIMIT) != 0:
            fail(f"hra skončila s kódem {game.returncode}")
        say("odehráno dní", str(day))
        for what, count in seen.items():
            say("přečteno", f"{what}: {count}×")
        missing = [w for w, c in seen.items() if c == 0]
        if missing:
            fail("nepřečteno: " + ", ".join(missing))
    finally:
        if game.poll() is None:
            game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()


def moved_on(app, last):
    """True once the active window, or what it announces, is not `last`."""
    w = active_window(app)
    return w is not None and (w.name, announcement(w)) != last


def play_day(app, seen, day):
    """Space on the play control, then every window of the day answered by
    its keys, each read first; ends when the main screen says the day."""
    before = announcement(active_window(app))
    key("space")
    last = None
    while True:
        w = wait_for("okno dne", lambda: active_window(app))
        text = announcement(w)
        if w.name == "Dravelin":
            if text.startswith("Den odehrán") and text != before:
                say("hlavní obrazovka", text)
                return
            time.sleep(0.1)
            continue
        if (w.name, text) == last:
            time.sleep(0.1)
            continue
        last = (w.name, text)
        if w.name == "Zápas":
            if text.startswith("Výsledek"):
                say("zápas", text)
                seen["skóre zápasu"] += 1
            else:
                say("zápas", text)
            key("space")
        elif w.name == "Sestava":
            f = focused(w)
            say("sestava", f"fokus: {role_name(f)} \"{f.name}\" ({f.description})"
                if f else "bez fokusu")
            key("Return")
        elif text:
            if w.name in ("Informace", "Otázka") or text.startswith(w.name + ":"):
                kind = "zpráva"
            else:
                kind = "stránka výsledků"
            say(kind, text)
            seen[kind] += 1
            key("Return")
        else:
            f = focused(w)
            say("okno", f"{w.name} ({role_name(w)}), fokus: "
                f"{role_name(f) + ' ' + f.name if f else 'nikde'}")
            key("Escape")
        # Read on once the key has moved the game on: another window, or
        # another text in this one.
        wait_for("další okno", lambda: moved_on(app, last))


if __name__ == "__main__":
    main()
