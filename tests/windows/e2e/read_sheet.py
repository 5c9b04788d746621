"""Reads the main window through AT-SPI, as a screen reader does, and checks
what it is told: the window's name stays while its caption turns, the price
cells are editable, the computed fields read-only, and the sheet's frame
lists its fields in the Tab order.

Usage: read_sheet.py WINDOW_ID, the program's X window; a price of 172.5 is
typed into the processor's у.е. cell and the customer field has the focus.
"""
import subprocess
import sys
import time

import pyatspi

TIMEOUT_S = 15
TICK_S = 0.4  # the caption turns by one character a tick


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def program_frame():
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "zelvan":
                for child in app:
                    if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                        return child
        time.sleep(0.1)
    fail("the program's window is not on the accessibility bus")


def x_caption(window):
    return subprocess.run(["xdotool", "getwindowname", window], check=True,
                          capture_output=True, text=True).stdout.rstrip("\n")


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find(node, role, name):
    for child in children(node):
        if child.getRole() == role and child.name == name:
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def told(node):
    """What the field's states tell: editable, read-only or both."""
    states = node.getState()
    said = [word for state, word in ((pyatspi.STATE_EDITABLE, "editable"),
                                     (pyatspi.STATE_READ_ONLY, "read only"))
            if states.contains(state)]
    return " and ".join(said) or "neither"


def check_window_name(frame, window):
    first = (frame.name, x_caption(window))
    time.sleep(3 * TICK_S)
    second = (frame.name, x_caption(window))
    if first[1] == second[1]:
        fail(f"the caption did not turn: «{first[1]}» both times")
    if first[0] != "Zelvan 2.00" or second[0] != first[0]:
        fail(f"the window is called «{first[0]}», then «{second[0]}», "
             f"while the caption turned from «{first[1]}» to «{second[1]}»")
    print(f"ok: the window is called «{first[0]}» while its caption turns")


def check_field(sheet, name, expected_state, expected_text):
    field = find(sheet, pyatspi.ROLE_TEXT, name)
    if field is None:
        fail(f"no text field «{name}»")
    if told(field) != expected_state:
        fail(f"«{name}» is told as {told(field)}, not {expected_state}")
    if text_of(field) != expected_text:
        fail(f"«{name}» reads «{text_of(field)}», not «{expected_text}»")
    print(f"ok: «{name}» is {expected_state} and reads «{expected_text}»")


def check_order(sheet):
    names = [child.name for child in children(sheet)]
    start = ["Надпись «Покупатель»", "Покупатель", "Надпись «Дата»", "Дата",
             "Надпись «Курс»", "Курс, тенге за у.е.", "Категория, строка 1",
             "Кейс, модель", "Кейс, цена в у.е.", "Кейс, цена в тенге"]
    end = ["Строка 24, цена в тенге", "Надпись «ИТОГО»", "Итого в у.е.", "Итого в тенге"]
    if names[:len(start)] != start or names[-len(end):] != end:
        fail("the sheet is read as " + ", ".join(names))
    customer = children(sheet)[1]
    if not customer.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the customer field is not the focused one")
    first_text = next(child for child in children(sheet) if child.getRole() == pyatspi.ROLE_TEXT)
    if text_of(first_text) != "Покупатель":
        fail(f"the first text read is «{text_of(first_text)}»")
    print(f"ok: the sheet's {len(names)} fields are read in the Tab order, "
          "the focused customer field second, after its caption")


def main():
    window = sys.argv[1]
    frame = program_frame()
    check_window_name(frame, window)
    sheet = find(frame, pyatspi.ROLE_PANEL, "Комплектация")
    if sheet is None:
        fail("no frame «Комплектация»")
    check_order(sheet)
    check_field(sheet, "Процессор, цена в у.е.", "editable", "172.5")
    check_field(sheet, "Процессор, цена в тенге", "editable", " 25875")
    check_field(sheet, "Итого в тенге", "read only", " 25875")
    check_field(sheet, "Надпись «Дата»", "read only", "Дата")
    quantity = find(frame, pyatspi.ROLE_TEXT, "Число компьютеров")
    if quantity is None or told(quantity) != "editable":
        fail("the number of computers is not told as editable")
    print("ok: the number of computers is editable")


main()
