#!/usr/bin/python
# Makes a VELMORA machine's files match a document of `kxctl export`, through `kxctl apply`.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: velmora_machine
short_description: Make a VELMORA machine's configuration files match a document
description:
  - Runs C(kxctl apply --json) on the machine's network directory, so that its
    configuration parameters, shared resources, users, use data sets and terminal
    tables are those of the document (the format C(kxctl export) prints).
  - What the document leaves out is left alone. Every value goes through the checks
    of the suite's editors; one refused value fails the task and changes nothing.
  - Supports check mode (C(kxctl apply --check)) and diff mode (each file's lines
    before and after).
options:
  netdir:
    description:
      - The machine's network directory, a host path or a DOS path such as C(C:\KX)
        on the drives of I(drives).
    type: str
    required: true
  drives:
    description:
      - The drive map, as C(KX_DRIVES) takes it, for example C(C=/srv/kx;D=/mnt/data).
        Without it kxctl uses C(KX_DRIVES) of the environment, or its default drive C.
    type: str
  document:
    description:
      - The document itself, as a dictionary (so that templates and group variables
        can build it) or as JSON text. Mutually exclusive with I(src).
    type: raw
  src:
    description:
      - A file on the managed host that holds the document. Mutually exclusive with
        I(document).
    type: path
  config:
    description:
      - The KXCONFIG.SYS to apply the parameters to; by default the one in I(netdir).
    type: str
  kxctl:
    description:
      - The kxctl program to run; found on the C(PATH) by default.
    type: str
    default: kxctl
requirements:
  - kxctl of the VELMORA configuration suite on the managed host
notes:
  - A password in the document may be given in clear (to set it), as C(true) to keep
    the one there is, or in the scrambled form of C(kxctl export --with-secrets).
    Passwords are never returned. An inline document reaches kxctl on its standard
    input, so no file holds it.
"""

EXAMPLES = r"""
- name: The shares and users every NetServer of the site has
  velmora_machine:
    netdir: 'C:\KX'
    drives: "C={{ velmora_root }}"
    document:
      format: {name: velmora-machine, version: 1}
      config:
        CONFIG: NS
        NAME: "{{ velmora_name }}"
        SECURE: "YES"
      shares: "{{ velmora_shares }}"
      users: "{{ velmora_users }}"

- name: A machine exactly as exported from another one
  velmora_machine:
    netdir: /srv/kx/KX
    src: /srv/kx/server1.json
"""

RETURN = r"""
changed:
  description: Whether a file was (or in check mode would be) changed.
  type: bool
  returned: always
changes:
  description:
    - What kxctl apply changed or would change, one entry each, with C(file),
      C(action) (create, set, add, change, delete, password), and where it applies
      C(key), C(before), C(after) and C(fields). Passwords show only as present or not.
  type: list
  elements: dict
  returned: always
  sample:
    - {file: 'C:\KX\KXCONFIG.SYS', action: set, key: SES, before: "4", after: "8"}
    - {file: 'C:\KX\KXSHARES.SYS', action: add, key: DATA,
       after: {short_name: DATA, path: 'C:\DATA', device: false, access_rights: RW, password: false}}
"""

import json
import os

from ansible.module_utils.basic import AnsibleModule


def main():
    module = AnsibleModule(
        argument_spec=dict(
            netdir=dict(type="str", required=True),
            drives=dict(type="str"),
            document=dict(type="raw"),
            src=dict(type="path"),
            config=dict(type="str"),
            kxctl=dict(type="str", default="kxctl"),
        ),
        mutually_exclusive=[("document", "src")],
        required_one_of=[("document", "src")],
        supports_check_mode=True,
    )
    p = module.params
    program = p["kxctl"]
    if os.sep not in program:
        program = module.get_bin_path(program, required=True)

    environ = {}
    if p["drives"] is not None:
        environ["KX_DRIVES"] = p["drives"]

    # An inline document goes through standard input: no file holds its passwords.
    data = None
    if p["src"] is not None:
        path = p["src"]
    else:
        path = "-"
        data = p["document"]
        if not isinstance(data, str):
            data = json.dumps(data)

    args = [program, "apply", "--json"]
    if module.check_mode:
        args.append("--check")
    if module._diff:
        args.append("--diff")
    args += ["--", p["netdir"], path]
    if p["config"] is not None:
        args.append(p["config"])
    rc, out, err = module.run_command(args, data=data, binary_data=True, environ_update=environ)

    if rc != 0:
        reason = "\n".join(line[len("kxctl: "):] if line.startswith("kxctl: ") else line
                           for line in err.strip().splitlines())
        module.fail_json(msg=reason or "kxctl apply ended with exit code %d" % rc, rc=rc, stderr=err)
    try:
        report = json.loads(out)
    except ValueError as e:
        module.fail_json(msg="kxctl apply printed no JSON report: %s" % e, stdout=out, stderr=err)

    result = dict(changed=report["changed"], changes=report["changes"])
    if module._diff:
        result["diff"] = [
            dict(before_header=d["file"], after_header=d["file"], before=d["before"], after=d["after"])
            for d in report.get("diff", [])
        ]
    warnings = [line[len("kxctl: warning: "):] for line in err.splitlines()
                if line.startswith("kxctl: warning: ")]
    for w in warnings:
        module.warn(w)
    module.exit_json(**result)


if __name__ == "__main__":
    main()
