"""subprocess.run with a timeout that ends the child's whole process group: a child killed
alone leaves what it started (a shell's commands, an image converter) running."""
import os
import signal
import subprocess


def run(argv, timeout, capture_output=False, **kwargs):
    """As subprocess.run(argv, timeout=timeout, capture_output=..., **kwargs), the child in a
    session of its own; at the timeout its group is killed and TimeoutExpired raised."""
    if capture_output:
        kwargs["stdout"] = kwargs["stderr"] = subprocess.PIPE
    with subprocess.Popen(argv, start_new_session=True, **kwargs) as p:
        try:
            out, err = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            p.communicate()
            raise
        return subprocess.CompletedProcess(argv, p.returncode, out, err)
