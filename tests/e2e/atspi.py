#!/usr/bin/python3
"""The game as a screen reader sees it, over AT-SPI (Debian's python3-pyatspi).

  atspi.py tree APP            the application's objects, one a line:
                               depth, role, name and description, "|" apart
  atspi.py listen APP FILE     writes each new name of a label of APP to FILE,
                               a line each, as the change events come; prints
                               "ready" once it listens
  atspi.py press APP ROLE NAME performs the first action of the first object
                               of that role and name
  atspi.py labelled APP ROLE   the names of what labels the objects of that
                               role, a line each ("upper-left", ...)

Exit status 1 when APP is not on the desktop (or, for press, nothing has
that role and name).
"""

import sys

import pyatspi


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def walk(node, depth=0):
    yield depth, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def one_line(text):
    return (text or "").replace("\n", " ").replace("|", "/")


def tree(app):
    for depth, node in walk(app):
        print(f"{depth}|{node.getRoleName()}|{one_line(node.name)}|{one_line(node.description)}")
    return 0


def press(app, role, name):
    for _, node in walk(app):
        if node.getRoleName() == role and node.name == name:
            node.queryAction().doAction(0)
            return 0
    print(f"no {role} named '{name}'", file=sys.stderr)
    return 1


def labelled(app, role):
    for _, node in walk(app):
        if node.getRoleName() != role:
            continue
        labels = [target.name for relation in node.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        print(",".join(labels))
    return 0


def listen(app_name, path):
    out = open(path, "a", buffering=1)

    def heard(event):
        source = event.source
        try:
            if source.getApplication().name == app_name and source.getRoleName() == "label":
                out.write(f"{source.name}\n")
        except Exception:  # an object gone by the time its event is read
            pass

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    print("ready", flush=True)
    pyatspi.Registry.start()
    return 0


def main(argv):
    command, app_name = argv[1], argv[2]
    if command == "listen":
        return listen(app_name, argv[3])
    app = application(app_name)
    if app is None:
        return 1
    if command == "tree":
        return tree(app)
    if command == "press":
        return press(app, argv[3], argv[4])
    if command == "labelled":
        return labelled(app, argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
