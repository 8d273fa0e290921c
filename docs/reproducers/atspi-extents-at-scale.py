import gi, subprocess, sys, time
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
program = subprocess.Popen(sys.argv[1:])
time.sleep(3)
desktop = Atspi.get_desktop(0)
for app in (desktop.get_child_at_index(i) for i in range(desktop.get_child_count())):
    if app.get_process_id() != program.pid:
        continue
    frame = app.get_child_at_index(0)
    box = frame.get_extents(Atspi.CoordType.SCREEN)
    print(f"AT-SPI: {frame.get_role_name()} at ({box.x},{box.y}) {box.width}x{box.height}")
out = subprocess.run(["xwininfo", "-name", "repro"], capture_output=True, text=True).stdout
print("xwininfo:", " ".join(line.strip() for line in out.splitlines()
                            if line.strip().startswith(("Absolute", "Width", "Height"))))
program.terminate()
