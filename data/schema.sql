-- Every table of the lab database.
--
-- Column order is part of the lab file format: a lab file carries the rows
-- of these tables one value a line, by position, so a column may only be
-- added at the end of a table, and only where both the writer and the
-- readers follow.
--
-- Conventions:
--   * Text that the program compares is COLLATE NOCASE, as the lab database
--     has always compared text without regard to case ("hostname" and
--     "HostName" name one configuration variable).
--   * Yes/no columns are declared BOOLEAN and hold -1 (yes) and 0 (no); the
--     lab readers tell them from number columns by that declared type, as a
--     value line "True" or "False" must land in them as -1 or 0.
--   * Flags (int_status, l2_isdn, nat_status, broadcast ...) are INTEGER
--     1 or 0; other numbers INTEGER.
--   * A row inserted with only a few columns takes the "unassigned" value of
--     every other column from its DEFAULT: "UA" for addresses, masks, far
--     ends and router ids, -1 for "no access list" and "no area", "d" for
--     "no routing protocol". A column without a DEFAULT stays null.
--   * The fourteen tables of a lab exist twice: the working table, into
--     which lab files are loaded, and a "_def" twin with the same columns
--     that holds the built-in default lab.

--------------------------------------------------------------------------
-- Devices and configuration variables
--------------------------------------------------------------------------

-- index: device type (1 router, 2 switch, 3 host, 0 access point).
CREATE TABLE device (
    "index"     INTEGER,
    Dev_cat     TEXT COLLATE NOCASE,
    Device_Name TEXT COLLATE NOCASE
);
CREATE TABLE device_def (
    "index"     INTEGER,
    Dev_cat     TEXT COLLATE NOCASE,
    Device_Name TEXT COLLATE NOCASE
);

-- One row per configuration variable; loads add one long-text column per
-- device (the default lab: a pristine and a working column per device).
CREATE TABLE routervariables (Config_Variable TEXT COLLATE NOCASE);
CREATE TABLE routervariables_def (Config_Variable TEXT COLLATE NOCASE);

-- The variables a fresh configuration-variables table starts with, and the
-- value a new device takes for each.
CREATE TABLE config_template (Config_Variable TEXT COLLATE NOCASE, "default" TEXT COLLATE NOCASE);

--------------------------------------------------------------------------
-- Protocol views: a device table joined with an interface table on
-- dev_no = ref
--------------------------------------------------------------------------

CREATE TABLE rout_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE rout_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE eigrp_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE eigrp_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE bgp_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE bgp_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE frame_device (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE frame_device_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);

-- The base view of every interface. The flags without an unassigned value
-- of their own (l2_isdn, l2_frame, nat_inside_int) start at 0 like the
-- others, so "flag = 0" finds a fresh row.
CREATE TABLE route_ip (
    nw_protocol      TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum            TEXT COLLATE NOCASE DEFAULT 'UA',
    int_name         TEXT COLLATE NOCASE,
    ip               TEXT COLLATE NOCASE DEFAULT 'UA',
    mask             TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip       TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask     TEXT COLLATE NOCASE DEFAULT 'UA',
    metric           INTEGER DEFAULT 0,
    int_status       INTEGER DEFAULT 0,
    ref              INTEGER,
    l2_isdn          INTEGER DEFAULT 0,
    l2_frame         INTEGER DEFAULT 0,
    "index"          INTEGER DEFAULT 0,
    nat_outside_int  INTEGER DEFAULT 0,
    in_acl_num       INTEGER DEFAULT -1,
    out_acl_num      INTEGER DEFAULT -1,
    nat_inside_int   INTEGER DEFAULT 0,
    mac_addr         TEXT COLLATE NOCASE DEFAULT 'UA'
);
CREATE TABLE route_ip_def (
    nw_protocol      TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum            TEXT COLLATE NOCASE DEFAULT 'UA',
    int_name         TEXT COLLATE NOCASE,
    ip               TEXT COLLATE NOCASE DEFAULT 'UA',
    mask             TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip       TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask     TEXT COLLATE NOCASE DEFAULT 'UA',
    metric           INTEGER DEFAULT 0,
    int_status       INTEGER DEFAULT 0,
    ref              INTEGER,
    l2_isdn          INTEGER DEFAULT 0,
    l2_frame         INTEGER DEFAULT 0,
    "index"          INTEGER DEFAULT 0,
    nat_outside_int  INTEGER DEFAULT 0,
    in_acl_num       INTEGER DEFAULT -1,
    out_acl_num      INTEGER DEFAULT -1,
    nat_inside_int   INTEGER DEFAULT 0,
    mac_addr         TEXT COLLATE NOCASE DEFAULT 'UA'
);

-- The columns of route_ip without mac_addr.
CREATE TABLE eigrp_ip (
    nw_protocol      TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum            TEXT COLLATE NOCASE DEFAULT 'UA',
    int_name         TEXT COLLATE NOCASE,
    ip               TEXT COLLATE NOCASE DEFAULT 'UA',
    mask             TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip       TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask     TEXT COLLATE NOCASE DEFAULT 'UA',
    metric           INTEGER DEFAULT 0,
    int_status       INTEGER DEFAULT 0,
    ref              INTEGER,
    l2_isdn          INTEGER DEFAULT 0,
    l2_frame         INTEGER DEFAULT 0,
    "index"          INTEGER DEFAULT 0,
    nat_outside_int  INTEGER DEFAULT 0,
    in_acl_num       INTEGER DEFAULT -1,
    out_acl_num      INTEGER DEFAULT -1,
    nat_inside_int   INTEGER DEFAULT 0
);
CREATE TABLE eigrp_ip_def (
    nw_protocol      TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum            TEXT COLLATE NOCASE DEFAULT 'UA',
    int_name         TEXT COLLATE NOCASE,
    ip               TEXT COLLATE NOCASE DEFAULT 'UA',
    mask             TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip       TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask     TEXT COLLATE NOCASE DEFAULT 'UA',
    metric           INTEGER DEFAULT 0,
    int_status       INTEGER DEFAULT 0,
    ref              INTEGER,
    l2_isdn          INTEGER DEFAULT 0,
    l2_frame         INTEGER DEFAULT 0,
    "index"          INTEGER DEFAULT 0,
    nat_outside_int  INTEGER DEFAULT 0,
    in_acl_num       INTEGER DEFAULT -1,
    out_acl_num      INTEGER DEFAULT -1,
    nat_inside_int   INTEGER DEFAULT 0
);

-- The first 15 columns of route_ip, then the OSPF area of both ends and the
-- access-list and NAT columns. Area types (N normal, S stub, T totally
-- stubby) have no unassigned value and stay null until an area is set.
CREATE TABLE ospf_ip (
    nw_protocol         TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum               TEXT COLLATE NOCASE DEFAULT 'UA',
    int_name            TEXT COLLATE NOCASE,
    ip                  TEXT COLLATE NOCASE DEFAULT 'UA',
    mask                TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname    TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname    TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip          TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask        TEXT COLLATE NOCASE DEFAULT 'UA',
    metric              INTEGER DEFAULT 0,
    int_status          INTEGER DEFAULT 0,
    ref                 INTEGER,
    l2_isdn             INTEGER DEFAULT 0,
    l2_frame            INTEGER DEFAULT 0,
    "index"             INTEGER DEFAULT 0,
    int_area_num        INTEGER DEFAULT -1,
    int_area_type       TEXT COLLATE NOCASE,
    con_to_backbone     BOOLEAN DEFAULT 0,
    nxt_int_area_num    INTEGER DEFAULT -1,
    nxt_int_area_type   TEXT COLLATE NOCASE,
    nxt_con_to_backbone BOOLEAN DEFAULT 0,
    nat_outside_int     INTEGER DEFAULT 0,
    in_acl_num          INTEGER DEFAULT -1,
    out_acl_num         INTEGER DEFAULT -1,
    nat_inside_int      INTEGER DEFAULT 0
);
CREATE TABLE ospf_ip_def (
    nw_protocol         TEXT COLLATE NOCASE DEFAULT 'd',
    nwnum               TEXT COLLATE NOCASE DEFAULT 'UA',
    int_name            TEXT COLLATE NOCASE,
    ip                  TEXT COLLATE NOCASE DEFAULT 'UA',
    mask                TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_devname    TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname    TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip          TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask        TEXT COLLATE NOCASE DEFAULT 'UA',
    metric              INTEGER DEFAULT 0,
    int_status          INTEGER DEFAULT 0,
    ref                 INTEGER,
    l2_isdn             INTEGER DEFAULT 0,
    l2_frame            INTEGER DEFAULT 0,
    "index"             INTEGER DEFAULT 0,
    int_area_num        INTEGER DEFAULT -1,
    int_area_type       TEXT COLLATE NOCASE,
    con_to_backbone     BOOLEAN DEFAULT 0,
    nxt_int_area_num    INTEGER DEFAULT -1,
    nxt_int_area_type   TEXT COLLATE NOCASE,
    nxt_con_to_backbone BOOLEAN DEFAULT 0,
    nat_outside_int     INTEGER DEFAULT 0,
    in_acl_num          INTEGER DEFAULT -1,
    out_acl_num         INTEGER DEFAULT -1,
    nat_inside_int      INTEGER DEFAULT 0
);

-- device_id is the OSPF router id. transit_area is -1 and vlink_to_router
-- "UA" while no virtual link is set. vlink_note is carried in lab files
-- with the virtual-link fields; nothing reads it.
CREATE TABLE ospf_dev (
    dev_no          INTEGER,
    dev_name        TEXT COLLATE NOCASE,
    device_id       TEXT COLLATE NOCASE DEFAULT 'UA',
    virtual_link    BOOLEAN DEFAULT 0,
    transit_area    INTEGER DEFAULT -1,
    vlink_to_router TEXT COLLATE NOCASE DEFAULT 'UA',
    vlink_note      TEXT COLLATE NOCASE
);
CREATE TABLE ospf_dev_def (
    dev_no          INTEGER,
    dev_name        TEXT COLLATE NOCASE,
    device_id       TEXT COLLATE NOCASE DEFAULT 'UA',
    virtual_link    BOOLEAN DEFAULT 0,
    transit_area    INTEGER DEFAULT -1,
    vlink_to_router TEXT COLLATE NOCASE DEFAULT 'UA',
    vlink_note      TEXT COLLATE NOCASE
);

CREATE TABLE bgp_ip (
    nw_protocol      TEXT COLLATE NOCASE DEFAULT 'd',
    ip_add           TEXT COLLATE NOCASE DEFAULT 'UA',
    mask_add         TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip       TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask     TEXT COLLATE NOCASE DEFAULT 'UA',
    as_number        INTEGER DEFAULT 0,
    metric           INTEGER DEFAULT 0,
    int_status       INTEGER DEFAULT 0,
    local_pref       INTEGER DEFAULT 100,
    int_name         TEXT COLLATE NOCASE,
    next_hop_devname TEXT COLLATE NOCASE,
    next_hop_intname TEXT COLLATE NOCASE,
    ref              INTEGER
);
CREATE TABLE bgp_ip_def (
    nw_protocol      TEXT COLLATE NOCASE DEFAULT 'd',
    ip_add           TEXT COLLATE NOCASE DEFAULT 'UA',
    mask_add         TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopip       TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask     TEXT COLLATE NOCASE DEFAULT 'UA',
    as_number        INTEGER DEFAULT 0,
    metric           INTEGER DEFAULT 0,
    int_status       INTEGER DEFAULT 0,
    local_pref       INTEGER DEFAULT 100,
    int_name         TEXT COLLATE NOCASE,
    next_hop_devname TEXT COLLATE NOCASE,
    next_hop_intname TEXT COLLATE NOCASE,
    ref              INTEGER
);

--------------------------------------------------------------------------
-- NAT
--------------------------------------------------------------------------

CREATE TABLE nat_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE, nat_status INTEGER DEFAULT 0);
CREATE TABLE nat_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE, nat_status INTEGER DEFAULT 0);

-- Static translations. An inside mapping sets the inside pair, an outside
-- mapping the outside pair; the other pair stays "UA". The protocol letters
-- come only from lab files ("d" none).
CREATE TABLE nat_inout (
    inside_local   TEXT COLLATE NOCASE DEFAULT 'UA',
    inside_global  TEXT COLLATE NOCASE DEFAULT 'UA',
    in_gl_rprot    TEXT COLLATE NOCASE DEFAULT 'd',
    outside_local  TEXT COLLATE NOCASE DEFAULT 'UA',
    outside_global TEXT COLLATE NOCASE DEFAULT 'UA',
    out_gl_rprot   TEXT COLLATE NOCASE DEFAULT 'd',
    ref            INTEGER
);
CREATE TABLE nat_inout_def (
    inside_local   TEXT COLLATE NOCASE DEFAULT 'UA',
    inside_global  TEXT COLLATE NOCASE DEFAULT 'UA',
    in_gl_rprot    TEXT COLLATE NOCASE DEFAULT 'd',
    outside_local  TEXT COLLATE NOCASE DEFAULT 'UA',
    outside_global TEXT COLLATE NOCASE DEFAULT 'UA',
    out_gl_rprot   TEXT COLLATE NOCASE DEFAULT 'd',
    ref            INTEGER
);

--------------------------------------------------------------------------
-- Frame relay: frame_device joined with frame_ip on dev_no = ref, frame_ip
-- joined with frame_map on index = ref
--------------------------------------------------------------------------

CREATE TABLE frame_ip ("index" INTEGER, int_name TEXT COLLATE NOCASE, ref INTEGER);
CREATE TABLE frame_ip_def ("index" INTEGER, int_name TEXT COLLATE NOCASE, ref INTEGER);

-- One row per sub-interface, or per frame-relay map made on the physical
-- interface itself (subint_num "NA"). subint_num is text so that both a
-- typed number and "NA" fit; "1" still equals a bound 1. map_id is carried
-- in lab files and read by nothing; rows the program adds leave it null.
-- The fields a row does not use hold "NA"; shutdown is 1 up, 0 shut down.
CREATE TABLE frame_map (
    map_id        INTEGER,
    subint_num    TEXT COLLATE NOCASE,
    subint_ip     TEXT COLLATE NOCASE DEFAULT 'UA',
    subint_mask   TEXT COLLATE NOCASE DEFAULT 'UA',
    protocol_name TEXT COLLATE NOCASE DEFAULT 'NA',
    dest_ipadd    TEXT COLLATE NOCASE DEFAULT 'NA',
    dlci_num      TEXT COLLATE NOCASE DEFAULT 'NA',
    broadcast     INTEGER DEFAULT 0,
    frame_type    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref           INTEGER,
    shutdown      INTEGER DEFAULT 1,
    description   TEXT COLLATE NOCASE DEFAULT 'Not Set',
    encap_short   TEXT COLLATE NOCASE DEFAULT 'Not Set'
);
CREATE TABLE frame_map_def (
    map_id        INTEGER,
    subint_num    TEXT COLLATE NOCASE,
    subint_ip     TEXT COLLATE NOCASE DEFAULT 'UA',
    subint_mask   TEXT COLLATE NOCASE DEFAULT 'UA',
    protocol_name TEXT COLLATE NOCASE DEFAULT 'NA',
    dest_ipadd    TEXT COLLATE NOCASE DEFAULT 'NA',
    dlci_num      TEXT COLLATE NOCASE DEFAULT 'NA',
    broadcast     INTEGER DEFAULT 0,
    frame_type    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref           INTEGER,
    shutdown      INTEGER DEFAULT 1,
    description   TEXT COLLATE NOCASE DEFAULT 'Not Set',
    encap_short   TEXT COLLATE NOCASE DEFAULT 'Not Set'
);

--------------------------------------------------------------------------
-- Interface detail: int_device joined with int_det on index = ref
--------------------------------------------------------------------------

CREATE TABLE int_device ("index" INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE int_device_def ("index" INTEGER, dev_name TEXT COLLATE NOCASE);

-- One row per interface or line. Some readers take columns by position:
-- the first eight are index, int_name, the address and mask, the
-- administrative state (shutdown), the interface status (line), the line
-- protocol (prot) and the description; ref is the twenty-fifth. The state
-- columns hold "up" or "down" and start "down", as a router's interfaces
-- do; cdp_enable holds "enabled" or "disabled" and starts "enabled". Every
-- other value column holds what its interface command typed, or "Not Set":
--   clock_rate (clock rate), bandwidth, keepalive, dlci_num
--   (frame-relay interface-dlci), ppp_auth (ppp authentication),
--   isdn_spid1 and isdn_spid2 (isdn spid1/spid2), mtu, delay.
CREATE TABLE int_det (
    "index"        INTEGER,
    int_name       TEXT COLLATE NOCASE,
    ip_address     TEXT COLLATE NOCASE DEFAULT 'UA',
    mask_address   TEXT COLLATE NOCASE DEFAULT 'UA',
    shutdown       TEXT COLLATE NOCASE DEFAULT 'down',
    line           TEXT COLLATE NOCASE DEFAULT 'down',
    prot           TEXT COLLATE NOCASE DEFAULT 'down',
    description    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    encap_short    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    lmi_type       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    frame_type     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    dailer_dest_ip TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_group_num    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_string       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    clock_rate     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    bandwidth      TEXT COLLATE NOCASE DEFAULT 'Not Set',
    keepalive      TEXT COLLATE NOCASE DEFAULT 'Not Set',
    cdp_enable     TEXT COLLATE NOCASE DEFAULT 'enabled',
    dlci_num       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ppp_auth       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    isdn_spid1     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    isdn_spid2     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    mtu            TEXT COLLATE NOCASE DEFAULT 'Not Set',
    delay          TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref            INTEGER
);
CREATE TABLE int_det_def (
    "index"        INTEGER,
    int_name       TEXT COLLATE NOCASE,
    ip_address     TEXT COLLATE NOCASE DEFAULT 'UA',
    mask_address   TEXT COLLATE NOCASE DEFAULT 'UA',
    shutdown       TEXT COLLATE NOCASE DEFAULT 'down',
    line           TEXT COLLATE NOCASE DEFAULT 'down',
    prot           TEXT COLLATE NOCASE DEFAULT 'down',
    description    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    encap_short    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    lmi_type       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    frame_type     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    dailer_dest_ip TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_group_num    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    d_string       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    clock_rate     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    bandwidth      TEXT COLLATE NOCASE DEFAULT 'Not Set',
    keepalive      TEXT COLLATE NOCASE DEFAULT 'Not Set',
    cdp_enable     TEXT COLLATE NOCASE DEFAULT 'enabled',
    dlci_num       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ppp_auth       TEXT COLLATE NOCASE DEFAULT 'Not Set',
    isdn_spid1     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    isdn_spid2     TEXT COLLATE NOCASE DEFAULT 'Not Set',
    mtu            TEXT COLLATE NOCASE DEFAULT 'Not Set',
    delay          TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref            INTEGER
);

--------------------------------------------------------------------------
-- Command vocabulary (compiled from data/vocabulary/, never written by the
-- programs). The interpreter reads these by column position.
--------------------------------------------------------------------------

-- First words: one row per word, mode (commandprompt) and device type
-- (ref). spare1 to spare3 keep the read columns at their positions;
-- nothing fills or reads them.
CREATE TABLE tblsublabcmds (
    "index"       INTEGER PRIMARY KEY,
    ref           INTEGER,
    commandprompt TEXT COLLATE NOCASE,
    command       TEXT COLLATE NOCASE,
    nextprompt    TEXT COLLATE NOCASE,
    cmdenabled    BOOLEAN DEFAULT 0,
    setsvars      BOOLEAN DEFAULT 0,
    spare1        TEXT,
    spare2        TEXT,
    varcount      INTEGER DEFAULT 0,
    varname1      TEXT COLLATE NOCASE,
    varname2      TEXT COLLATE NOCASE,
    varname3      TEXT COLLATE NOCASE,
    hassubcmds    BOOLEAN DEFAULT 0,
    cmdoutput     TEXT,
    commanddesc   TEXT,
    spare3        TEXT,
    varname4      TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds_mode ON tblsublabcmds (ref, commandprompt);

-- Words 2 to 10: ref is the index of the parent row one level up; the
-- row "end_cmd" marks that the command may end at its parent.
CREATE TABLE tblsublabcmds1 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds1_ref ON tblsublabcmds1 (ref);
CREATE TABLE tblsublabcmds2 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds2_ref ON tblsublabcmds2 (ref);
CREATE TABLE tblsublabcmds3 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds3_ref ON tblsublabcmds3 (ref);
CREATE TABLE tblsublabcmds4 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds4_ref ON tblsublabcmds4 (ref);
CREATE TABLE tblsublabcmds5 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds5_ref ON tblsublabcmds5 (ref);
CREATE TABLE tblsublabcmds6 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds6_ref ON tblsublabcmds6 (ref);
CREATE TABLE tblsublabcmds7 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds7_ref ON tblsublabcmds7 (ref);
CREATE TABLE tblsublabcmds8 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds8_ref ON tblsublabcmds8 (ref);
CREATE TABLE tblsublabcmds9 (
    "index"     INTEGER PRIMARY KEY,
    command     TEXT COLLATE NOCASE,
    setsvars    BOOLEAN DEFAULT 0,
    varcount    INTEGER DEFAULT 0,
    varname1    TEXT COLLATE NOCASE,
    varname2    TEXT COLLATE NOCASE,
    varname3    TEXT COLLATE NOCASE,
    hassubcmds  BOOLEAN DEFAULT 0,
    cmdoutput   TEXT,
    commanddesc TEXT,
    ref         INTEGER,
    varname4    TEXT COLLATE NOCASE
);
CREATE INDEX tblsublabcmds9_ref ON tblsublabcmds9 (ref);

-- The placeholder tokens the argument check accepts; token is the token as
-- the command tree writes it (such as "<A.B.C.D>").
CREATE TABLE tblevalsyntax ("index" INTEGER PRIMARY KEY, token TEXT);

-- The privileged-mode commands a "do" line may name, per device type.
CREATE TABLE prevmodecmds (command TEXT COLLATE NOCASE, devindex INTEGER);
