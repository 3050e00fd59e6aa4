"""Drives the add-in inside a headless office: opens a new spreadsheet, fills it, selects a
row and dispatches the add-in's command URLs, waiting after each for the stand-in main
program to record its call. Writes what it saw as JSON and ends the office.

Usage: drive_addin.py <pipe name> <calls folder> <result file> <scenario>
Scenarios: "all" runs every command in turn; "page" only prints the page.
Run with the system's python3, which has the office's uno module."""
import glob
import json
import sys
import time

import uno

PIPE, CALLS, RESULT, SCENARIO = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]


def connect():
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.time() + 120
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={PIPE};urp;StarOffice.ComponentContext")
        except Exception:
            if time.time() > deadline:
                raise
            time.sleep(0.2)


def calls():
    return sorted(glob.glob(f"{CALLS}/*.args"))


def wait_for_calls(count):
    deadline = time.time() + 120
    while len(calls()) < count and time.time() < deadline:
        time.sleep(0.05)
    return len(calls())


def main():
    ctx = connect()
    smgr = ctx.ServiceManager
    desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    # A window shown by the office without a display would end it.
    hidden = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    hidden.Name, hidden.Value = "Hidden", True
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
    sheet = doc.Sheets.getByIndex(0)
    cell = sheet.getCellByPosition
    cell(0, 0).String = "名称"
    cell(1, 0).String = "价格"
    cell(0, 1).String = "x"
    cell(1, 1).Value = 1.5
    cell(2, 0).String = "日期"
    cell(2, 1).Formula = "=DATE(2024;3;7)"
    cell(0, 2).String = "A"
    cell(2, 2).Formula = "=TRUE()"
    cell(0, 4).String = "after the gap"
    controller = doc.CurrentController
    frame = controller.Frame
    helper = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)
    result = {"counts": []}

    def dispatch(command, expected_calls):
        helper.executeDispatch(frame, f"vnd.zvklocal.addin:{command}", "", 0, ())
        result["counts"].append([command, wait_for_calls(expected_calls)])

    if SCENARIO == "page":
        helper.executeDispatch(frame, "vnd.zvklocal.addin:PrintPage", "", 0, ())
        finish(desktop, doc, result)
        return
    controller.select(sheet.getCellRangeByName("A1"))
    dispatch("PrintLine", 0)  # the header row: refused
    controller.select(sheet.getCellRangeByName("B3"))
    dispatch("PrintLine", 1)
    dispatch("PrintPage", 2)
    cell(1, 2).Formula = "=1/0"
    dispatch("PrintLine", 2)  # an error value: refused
    cell(1, 2).String = ""
    dispatch("DesignLabel", 3)
    dispatch("PrintConfig", 3)
    result["header"] = [cell(c, 0).String for c in range(4)]
    result["menu"], result["toolbar"] = addon_ui(smgr, ctx)
    result["images"] = addon_images(smgr, ctx)
    result["calls"] = calls()
    finish(desktop, doc, result)


def addon_ui(smgr, ctx):
    """The menu's and the toolbar's titles as the office merged them from the extension."""
    provider = smgr.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider", ctx)
    path = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    path.Name, path.Value = "nodepath", "/org.openoffice.Office.Addons/AddonUI"
    access = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess", (path,))
    menu = access.getByHierarchicalName("OfficeMenuBar/zvklocal.addin.menu")
    items = menu.Submenu
    titles = [menu.Title] + [items.getByName(n).Title for n in sorted(items.ElementNames)]
    buttons = access.getByHierarchicalName("OfficeToolBar/zvklocal.addin.toolbar")
    return titles, [buttons.getByName(n).Title for n in sorted(buttons.ElementNames)]


def addon_images(smgr, ctx):
    """For each command with a picture: whether its small and large files are in the package."""
    provider = smgr.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider", ctx)
    path = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
    path.Name, path.Value = "nodepath", "/org.openoffice.Office.Addons/AddonUI/Images"
    images = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess", (path,))
    expander = ctx.getValueByName("/singletons/com.sun.star.util.theMacroExpander")
    files = smgr.createInstanceWithContext("com.sun.star.ucb.SimpleFileAccess", ctx)
    found = {}
    for name in sorted(images.ElementNames):
        image = images.getByName(name)
        urls = [image.UserDefinedImages.ImageSmallURL, image.UserDefinedImages.ImageBigURL]
        expanded = [expander.expandMacros(u.replace("vnd.sun.star.expand:", "", 1)) for u in urls]
        found[image.URL.split(":")[1]] = [files.exists(u) for u in expanded]
    return found


def finish(desktop, doc, result):
    doc.close(True)
    with open(RESULT, "w", encoding="utf-8") as out:
        json.dump(result, out, ensure_ascii=False)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with the office


if __name__ == "__main__":
    main()
