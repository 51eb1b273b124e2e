#!/usr/bin/python3
"""The workbench page in headless Chromium: pick a state and plan, fill the
options, run CALCLTC and an Illustration, provoke a validation message, save
and reload a case, and see that a page of another origin changes nothing.
Usage: browser_test.py APP_FOLDER [SCREENSHOT.png]

Exits 77 (skipped) only when Chromium or its driver cannot start."""
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request
import zipfile

SKIP = 77
WAIT = 60  # seconds for any one thing the page does


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def start_workbench(app, cases):
    env = dict(os.environ, OSTREL_TODAY="2026-06-01")
    proc = subprocess.Popen([os.path.join(app, "ostrel-workbench"), "--port", "0", "--cases", cases],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)
    line = proc.stdout.readline()
    match = re.search(r"http://[^/]+/", line)
    if not match:
        proc.kill()
        fail("the workbench did not print its address: " + line)
    return proc, match.group(0)


def open_browser():
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError as e:
        print("SKIP: python3-selenium is not installed (%s)" % e)
        sys.exit(SKIP)
    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--window-size=1400,1000"):
        options.add_argument(arg)
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver_path = shutil.which("chromedriver")
    if not chromium or not driver_path:
        print("SKIP: chromium or chromedriver is not installed")
        sys.exit(SKIP)
    options.binary_location = chromium
    try:
        return webdriver.Chrome(service=Service(driver_path), options=options)
    except Exception as e:  # the browser itself could not start
        print("SKIP: Chromium could not start: %s" % e)
        sys.exit(SKIP)


def main():
    app = sys.argv[1]
    screenshot = sys.argv[2] if len(sys.argv) > 2 else None
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import Select, WebDriverWait

    cases = tempfile.mkdtemp(prefix="workbench-browser-")
    proc, address = start_workbench(app, cases)
    driver = None
    try:
        driver = open_browser()
        wait = WebDriverWait(driver, WAIT)
        driver.get(address)
        wait.until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")

        def pick(element_id, text):
            Select(driver.find_element(By.ID, element_id)).select_by_visible_text(text)

        def fill(element_id, value):
            box = driver.find_element(By.ID, element_id)
            box.clear()
            box.send_keys(value)

        def run(command):
            before = driver.execute_script("return lastRun ? lastRun.id : 0")
            driver.find_element(By.CSS_SELECTOR, "button[data-command='%s']" % command).click()
            wait.until(lambda d: d.execute_script("return lastRun ? lastRun.id : 0") != before)
            return driver.execute_script("return lastRun")

        pick("f-state", "Texas (TX)")
        pick("f-plan", "Tamsin Select")
        fill("f-benmax", "150")
        pick("f-bp", "1095 Days")
        pick("f-ep", "90 Days")
        pick("f-bio", "5% Compound")
        pick("f-hc", "100%")
        pick("f-mode", "Annual")
        pick("f-payopt", "Pay Lifetime")

        # CALCLTC: the premium on the page is the one in the engine's relay.upd.
        started = time.monotonic()
        result = run("CALCLTC")
        calc_seconds = time.monotonic() - started
        shown = driver.find_element(By.ID, "premium-value").text
        archive = urllib.request.urlopen(address.rstrip("/") + result["zip"], timeout=WAIT).read()
        upd = zipfile.ZipFile(io.BytesIO(archive)).read("relay.upd").decode("cp1252")
        premium = re.search(r"^FCOL\.LTCPolicy\.Premium=(.*?)\r?$", upd, re.M)
        if not premium or not premium.group(1).startswith("$"):
            fail("relay.upd holds no premium: " + upd)
        if shown != premium.group(1):
            fail("the page shows %r, relay.upd %r" % (shown, premium.group(1)))
        row = driver.find_element(By.CSS_SELECTOR, "#updates tr[data-key='FCOL.LTCPolicy.Premium'] td.num")
        if row.text != premium.group(1):
            fail("the updates table shows %r" % row.text)

        # An Illustration shows its pages.
        started = time.monotonic()
        run("Illustration")
        # The document is shown by Chromium's own PDF viewer inside the page.
        wait.until(lambda d: d.execute_script(
            "const f = document.querySelector('#pages iframe.pdf');"
            "return !!(f && f.contentDocument && f.contentDocument.contentType === 'application/pdf')"))
        pdf_url = driver.execute_script("return document.querySelector('#pages iframe.pdf').src")
        pdf = urllib.request.urlopen(pdf_url, timeout=WAIT).read()
        if not pdf.startswith(b"%PDF") or b"/Type /Page" not in pdf:
            fail("the document shown is not a PDF with pages")
        illustration_seconds = time.monotonic() - started
        if screenshot:
            driver.execute_script("window.scrollTo(0, 0)")
            time.sleep(3)  # the PDF viewer draws its page after loading
            driver.save_screenshot(screenshot)

        # A benefit maximum that is not a multiple of 5 is flagged beside its field.
        fill("f-benmax", "152")
        run("CALCLTC")
        note = driver.find_elements(By.CSS_SELECTOR, "#f-benmax ~ .field-message")
        if not note or "increments of $5" not in note[0].text:
            fail("no message beside the benefit maximum: %r" % [n.text for n in note])

        # Save, change the form, reload: the saved values come back.
        fill("f-benmax", "150")
        fill("case-name", "Texas 65 annual")
        driver.find_element(By.ID, "b-save").click()
        wait.until(lambda d: "Texas 65 annual" in d.find_element(By.ID, "case-list").text)
        fill("f-benmax", "200")
        pick("f-ep", "30 Days")
        pick("case-list", "Texas 65 annual")
        driver.find_element(By.ID, "b-load").click()
        wait.until(lambda d: d.find_element(By.ID, "f-benmax").get_attribute("value") == "150")
        if Select(driver.find_element(By.ID, "f-ep")).first_selected_option.text != "90 Days":
            fail("the reloaded case lost its elimination period")
        # A page of another origin (the same workbench under its other name)
        # sends what a browser sends across sites unasked, and its JSON
        # request asks first: nothing is saved.
        driver.get(address.replace("127.0.0.1", "localhost"))
        wait.until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")
        driver.execute_async_script("""
            const [target, done] = arguments;
            const body = JSON.stringify({ case: 'Insured.Age=65' });
            Promise.allSettled([
              fetch(target + 'api/cases/Cross%20text', { method: 'POST', mode: 'no-cors', body,
                                                          headers: { 'Content-Type': 'text/plain' } }),
              fetch(target + 'api/cases/Cross%20json', { method: 'POST', body,
                                                          headers: { 'Content-Type': 'application/json' } }),
            ]).then(() => done());""", address)
        saved = json.load(urllib.request.urlopen(address + "api/cases", timeout=WAIT))
        if saved != ["Texas 65 annual"]:
            fail("a page of another origin changed the saved cases: %r" % saved)
        print("CALCLTC answered in %.2f s, the Illustration in %.2f s (click to answer)"
              % (calc_seconds, illustration_seconds))
        print("PASS")
    finally:
        if driver:
            driver.quit()
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
        shutil.rmtree(cases, ignore_errors=True)


if __name__ == "__main__":
    main()
