"""Walks the panel's accessibility tree over AT-SPI, as a screen reader does, and checks that
every control the keyboard reaches and every reading has a name and a role; that sliders and
bars are named by the captions beside them and expose their value and range; that the
run-state indicator tells its state in its label's words; that the trend tells the latest
value of each strip; and that a slider's value follows a key. Prints the tree of the Control
page. Usage: accessibility_tree.py LANGUAGE (en, de, ...): the names checked word for word
are those of the language when it has a table here; every other check holds in any language.
"""
import subprocess
import sys
import time

import pyatspi

# The names the operator reads, word for word, in the languages that have a table.
NAMES = {
    "en": {
        "push button": {"Exit", "Read", "Write", "Start", "Stop", "Connect", "Save set",
                        "Load set"},
        "slider": {"Frequency", "Ultrasonic power", "Power"},
        "progress bar": {"Phase", "Curent", "Tracking", "Poti", "Output voltage", "AC current"},
        "image": {"Banner", "Connector photo"},
    },
    "de": {
        "push button": {"Beenden", "Lesen", "Schreiben", "Start", "Stopp", "Verbinden",
                        "Speichern", "Laden"},
        "slider": {"Frequenz", "Ultraschallleistung", "Leistung"},
        "progress bar": {"Phase", "Strom", "Nachführung", "Poti", "Ausgangsspannung",
                         "Wechselstrom"},
        "image": {"Banner", "Foto des Steckers"},
    },
}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, probe, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail("waited %d s for %s" % (seconds, what))


def panel():
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "quorvane":
                for window in app:
                    if window is not None and window.getRoleName() == "frame":
                        return window
        return None
    return wait_for("the panel's window on the accessibility bus", probe)


def walk(node, depth=0):
    """Every object below node with its depth, children of a hidden page left out."""
    yield node, depth
    for child in node:
        if child is not None and child.getState().contains(pyatspi.STATE_SHOWING):
            yield from walk(child, depth + 1)


def showing(node):
    return [n for n, _ in walk(node)]


def labels_of(node):
    return [t.name for r in node.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for t in (r.getTarget(i) for i in range(r.getNTargets()))]


def value(node):
    v = node.queryValue()
    return v.currentValue, v.minimumValue, v.maximumValue


def describe(node, depth):
    text = "%s%s %r" % ("  " * depth, node.getRoleName(), node.name)
    if node.description:
        text += " - %s" % node.description
    try:
        text += " [%g in %g..%g]" % value(node)
    except NotImplementedError:
        pass
    return text


def check_page(window, language, page):
    nodes = showing(window)
    for node in nodes:
        role, state = node.getRoleName(), node.getState()
        what = "%s %r on the page %s" % (role, node.name, page)
        if role in ("unknown", "invalid"):
            fail("no role: " + what)
        reading = role in ("progress bar", "image", "chart") or (
            role == "text" and state.contains(pyatspi.STATE_READ_ONLY))
        if (state.contains(pyatspi.STATE_FOCUSABLE) or reading) and not node.name:
            fail("no name: " + what)
        if role in ("slider", "progress bar"):
            if node.name not in labels_of(node):
                fail("%s is not named by its caption (labelled by %s)" % (what, labels_of(node)))
            current, low, high = value(node)
            if not low <= current <= high or low >= high or not node.description:
                fail("%s: value %g in %g..%g, description %r" % (what, current, low, high,
                                                                 node.description))
        if role == "text" and node.name in [n.name for n in nodes if n.getRoleName() == "progress bar"]:
            if not state.contains(pyatspi.STATE_READ_ONLY):
                fail("a reading takes typing: " + what)
    for role, names in NAMES.get(language, {}).items():
        present = {n.name for n in nodes if n.getRoleName() == role}
        if page == "Control" and not names <= present:
            fail("%s named %s missing on the page %s (there: %s)" % (role, names - present, page,
                                                                    present))
    return nodes


def page_tabs(window):
    """The tabs of the window's pages (the page control's own, not a page's)."""
    pages = next(n for n in window if n is not None and n.getRoleName() == "filler"
                 and any(c.getRoleName() == "page tab list" for c in n))
    return next(c for c in pages if c.getRoleName() == "page tab list")


def select_page(window, index):
    tabs = page_tabs(window)
    tabs[index].queryAction().doAction(0)
    name = tabs[index].name
    # The list of tabs is named by the tab in front.
    wait_for("the page %s in front" % name, lambda: tabs.name == name)
    return name


def main():
    language = sys.argv[1]
    window = panel()
    if not window.name:
        fail("the window has no name")

    select_page(window, 0)
    nodes = check_page(window, language, "Control")
    print("The Control page as a screen reader sees it:")
    for node, depth in walk(window):
        print(describe(node, depth))

    # The indicator says its state in the words of the label over it.
    lamp = [n for n in nodes if labels_of(n) and n.getRoleName() == "label"]
    if len(lamp) != 1 or lamp[0].description != labels_of(lamp[0])[0]:
        fail("the run-state indicator does not tell its state: %s" %
             [(n.name, n.description, labels_of(n)) for n in lamp])

    # A slider's value follows a key.
    slider = next(n for n in nodes if n.getRoleName() == "slider")
    before = value(slider)[0]
    slider.queryComponent().grabFocus()
    wait_for("the focus on the slider %s" % slider.name,
             lambda: slider.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "Right"], check=True)
    wait_for("the slider %s at %g" % (slider.name, before + 1),
             lambda: value(slider)[0] == before + 1)

    tabs = [t for t in page_tabs(window) if t.getRoleName() == "page tab"]
    for index in range(1, len(tabs)):
        page = select_page(window, index)
        page_node = next(n for n in showing(window)
                         if n.getRoleName() == "filler" and n.name == page)
        print("The page %s:" % page)
        for node, depth in walk(page_node):
            print(describe(node, depth))
        nodes = check_page(window, language, page)
        for chart in (n for n in nodes if n.getRoleName() == "chart"):
            strips = [s for s in chart.description.split(", ") if ": " in s]
            if len(strips) < 5:
                fail("the trend tells no latest values: %r" % chart.description)
            print("%s %r - %s" % (chart.getRoleName(), chart.name, chart.description))
    print("every control and reading has a name and a role")


main()
