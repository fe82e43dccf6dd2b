#!/usr/bin/python3
"""The month's web page in a real browser: Debian's Chromium, headless,
driven through its DevTools protocol. Loads the page, then checks that it
asked for nothing outside itself and logged no error, that a click on a
column's head sorts the rows, and that a click on a row brings its chart into
view. Prints one line per check; exit status 0 when all hold.

Usage: browser_check.py PAGE.html [SCREENSHOT.png]
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

TIMEOUT = 60


class Browser:
    def __init__(self, profile):
        self.process = subprocess.Popen(
            # Nothing of its own on the network either: no updates, sync or
            # background requests.
            [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--disable-sync",
             "--disable-background-networking", "--disable-component-update", "--disable-default-apps",
             "--disable-domain-reliability", "--remote-debugging-port=0", "--user-data-dir=" + profile,
             "--window-size=1280,900", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + TIMEOUT
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("Chromium did not start")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json" % port, timeout=TIMEOUT))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=TIMEOUT)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)
        raise RuntimeError(method + ": no answer")

    def wait_for(self, method):
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            if any(e.get("method") == method for e in self.events):
                return
            self.events.append(json.loads(self.socket.recv()))
        raise RuntimeError("no " + method)

    def value(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def until(self, expression):
        """Waits for the expression to be true in the page."""
        deadline = time.time() + TIMEOUT
        while not self.value(expression):
            if time.time() > deadline:
                raise RuntimeError("never true: " + expression)
            time.sleep(0.05)

    def click(self, selector):
        box = self.value("(function(){var e=document.querySelector(%s); e.scrollIntoView({block:'center'});"
                         "var r=e.getBoundingClientRect(); return [r.left+r.width/2, r.top+r.height/2];})()"
                         % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1], button="left", clickCount=1)

    def close(self):
        self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def main():
    page = os.path.abspath(sys.argv[1])
    failures = []

    def check(what, ok, detail=""):
        print(("ok    " if ok else "FAIL  ") + what + ((": " + str(detail)) if not ok and detail != "" else ""))
        if not ok:
            failures.append(what)

    profile = tempfile.mkdtemp(prefix="zok-chromium-")
    browser = Browser(profile)
    try:
        for domain in ("Page", "Network", "Runtime", "Log"):
            browser.call(domain + ".enable")
        browser.call("Page.navigate", url="file://" + page)
        browser.wait_for("Page.loadEventFired")
        browser.until("document.readyState === 'complete' && Array.from(document.images).every(i => i.complete)")

        if len(sys.argv) > 2:
            shot = browser.call("Page.captureScreenshot", format="png")
            with open(sys.argv[2], "wb") as out:
                out.write(base64.b64decode(shot["data"]))

        requests = [e["params"]["request"]["url"] for e in browser.events
                    if e.get("method") == "Network.requestWillBeSent"]
        outside = [u for u in requests if not (u == "file://" + page or u.startswith("data:"))]
        check("asks for nothing outside the file", not outside, outside)
        errors = [e for e in browser.events
                  if e.get("method") == "Runtime.exceptionThrown"
                  or (e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] in ("error", "assert"))
                  or (e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")]
        check("logs no error", not errors, errors)

        stations = "Array.from(document.querySelectorAll('#riepilogo-tabella tbody tr')).map(r => r.cells[0].textContent)"
        before = browser.value(stations)
        check("the table has its rows", len(before) >= 2, before)
        browser.click("#riepilogo-tabella thead th:nth-child(1) button")
        browser.until("document.querySelector('#riepilogo-tabella thead th:nth-child(1)').getAttribute('aria-sort')"
                      " === 'ascending'")
        ascending = browser.value(stations)
        read = browser.value("Array.from(document.querySelectorAll('#riepilogo-tabella tbody tr:not(.unread)'))"
                             ".map(r => r.cells[0].textContent)")
        check("a click on the station's head sorts A to Z", read == sorted(read, key=str.lower) and
              set(ascending) == set(before), ascending)
        browser.click("#riepilogo-tabella thead th:nth-child(1) button")
        browser.until("document.querySelector('#riepilogo-tabella thead th:nth-child(1)').getAttribute('aria-sort')"
                      " === 'descending'")
        read_back = browser.value("Array.from(document.querySelectorAll('#riepilogo-tabella tbody tr:not(.unread)'))"
                                  ".map(r => r.cells[0].textContent)")
        check("a second click sorts Z to A", read_back == list(reversed(read)), read_back)
        browser.click("#riepilogo-tabella thead th:nth-child(6) button")
        browser.until("document.querySelector('#riepilogo-tabella thead th:nth-child(6)').getAttribute('aria-sort')"
                      " === 'ascending'")
        shares = browser.value("Array.from(document.querySelectorAll('#riepilogo-tabella tbody tr:not(.unread)'))"
                               ".map(r => parseFloat(r.cells[5].getAttribute('data-v')))")
        check("a click on the overshoot's head sorts by the figure", shares == sorted(shares), shares)
        unread_last = browser.value("(function(){var r=Array.from(document.querySelectorAll('#riepilogo-tabella tbody tr'));"
                                    "var u=r.findIndex(x=>x.classList.contains('unread'));"
                                    "return u<0 || r.slice(u).every(x=>x.classList.contains('unread'));})()")
        check("rows that cannot be read stay last", unread_last)

        target = browser.value("document.querySelector('#riepilogo-tabella tbody tr:not(.unread)').getAttribute('data-target')")
        browser.click("#riepilogo-tabella tbody tr:not(.unread) td:nth-child(4)")
        browser.until("location.hash === %s" % json.dumps("#" + target))
        shown = browser.value("(function(){var s=document.getElementById(%s); var i=s.querySelector('img');"
                              "var r=i.getBoundingClientRect();"
                              "return [location.hash, i.complete && i.naturalWidth > 700, r.top < innerHeight && r.bottom > 0];})()"
                              % json.dumps(target))
        check("a click on a row shows its chart", shown == ["#" + target, True, True], shown)

    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
