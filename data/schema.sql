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
-- A device's type is looked up by its name on every command and, while a lab
-- loads, for each of its interfaces.
CREATE INDEX device_by_name ON device (Device_Name);
CREATE INDEX device_def_by_name ON device_def (Device_Name);

-- One row per configuration variable; loads add one long-text column per
-- device (the default lab: a pristine and a working column per device).
CREATE TABLE routervariables (Config_Variable TEXT COLLATE NOCASE);
CREATE TABLE routervariables_def (Config_Variable TEXT COLLATE NOCASE);

-- The variables a fresh configuration-variables table starts with, and the
-- value a new device takes for each.
CREATE TABLE config_template (Config_Variable TEXT COLLATE NOCASE, "default" TEXT COLLATE NOCASE);
-- Variables are looked up by name on every command.
CREATE INDEX config_template_by_variable ON config_template (Config_Variable);
CREATE INDEX routervariables_by_variable ON routervariables (Config_Variable);
CREATE INDEX routervariables_def_by_variable ON routervariables_def (Config_Variable);

--------------------------------------------------------------------------
-- Protocol views: a device table joined with an interface table on
-- dev_no = ref
--------------------------------------------------------------------------

CREATE TABLE rout_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE rout_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
-- An IPv6 ping names the device of every IPv6 interface by its number:
-- without these a lab of hundreds of routers scans every device per row.
CREATE INDEX rout_dev_by_no ON rout_dev (dev_no);
CREATE INDEX rout_dev_def_by_no ON rout_dev_def (dev_no);
-- A console line reads the link facts of a few ports by their device's name.
CREATE INDEX rout_dev_by_name ON rout_dev (dev_name);
CREATE INDEX rout_dev_def_by_name ON rout_dev_def (dev_name);
CREATE TABLE eigrp_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE eigrp_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE bgp_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE bgp_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE frame_device (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE frame_device_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE INDEX frame_device_by_name ON frame_device (dev_name);
CREATE INDEX frame_device_def_by_name ON frame_device_def (dev_name);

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

-- A ping looks an interface up by its address at every hop, and the switch
-- port count a device's interfaces by its number: without these a ping in a
-- lab of hundreds of routers scans every interface at every hop.
CREATE INDEX route_ip_by_ip ON route_ip (ip);
CREATE INDEX route_ip_def_by_ip ON route_ip_def (ip);
CREATE INDEX route_ip_by_ref ON route_ip (ref);
CREATE INDEX route_ip_def_by_ref ON route_ip_def (ref);
CREATE INDEX ospf_ip_by_ip ON ospf_ip (ip);
CREATE INDEX ospf_ip_def_by_ip ON ospf_ip_def (ip);
CREATE INDEX eigrp_ip_by_ip ON eigrp_ip (ip);
CREATE INDEX eigrp_ip_def_by_ip ON eigrp_ip_def (ip);
-- Loading a lab fills each interface's far end by device number: without
-- these a lab of hundreds of routers scans every interface for each link.
CREATE INDEX ospf_ip_by_ref ON ospf_ip (ref);
CREATE INDEX ospf_ip_def_by_ref ON ospf_ip_def (ref);
CREATE INDEX eigrp_ip_by_ref ON eigrp_ip (ref);
CREATE INDEX eigrp_ip_def_by_ref ON eigrp_ip_def (ref);
-- A port's link state depends on the ports whose cables lead to it: a
-- console line that changes a port finds them by the far end they name.
CREATE INDEX route_ip_by_far_end ON route_ip (next_hop_devname, next_hop_intname);
CREATE INDEX route_ip_def_by_far_end ON route_ip_def (next_hop_devname, next_hop_intname);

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
-- A console line that shuts an interface sets its status in every routing
-- view, this one too.
CREATE INDEX bgp_ip_by_ref ON bgp_ip (ref);
CREATE INDEX bgp_ip_def_by_ref ON bgp_ip_def (ref);

--------------------------------------------------------------------------
-- NAT
--------------------------------------------------------------------------

CREATE TABLE nat_dev (dev_no INTEGER, dev_name TEXT COLLATE NOCASE, nat_status INTEGER DEFAULT 0);
CREATE TABLE nat_dev_def (dev_no INTEGER, dev_name TEXT COLLATE NOCASE, nat_status INTEGER DEFAULT 0);
-- Asked at every hop of a ping.
CREATE INDEX nat_dev_by_name ON nat_dev (dev_name);
CREATE INDEX nat_dev_def_by_name ON nat_dev_def (dev_name);

-- Translations. An inside mapping sets the inside pair, an outside mapping
-- the outside pair; the other pair stays "UA". The protocol letters come
-- only from lab files ("d" none). accesslist_num is -1 for a static mapping
-- and the standard list of an interface overload mapping, whose hosts are
-- the ones that list permits (the local address shows its first entry).
-- The column comes last so that lab files without it still load.
CREATE TABLE nat_inout (
    inside_local   TEXT COLLATE NOCASE DEFAULT 'UA',
    inside_global  TEXT COLLATE NOCASE DEFAULT 'UA',
    in_gl_rprot    TEXT COLLATE NOCASE DEFAULT 'd',
    outside_local  TEXT COLLATE NOCASE DEFAULT 'UA',
    outside_global TEXT COLLATE NOCASE DEFAULT 'UA',
    out_gl_rprot   TEXT COLLATE NOCASE DEFAULT 'd',
    ref            INTEGER,
    accesslist_num INTEGER DEFAULT -1
);
CREATE TABLE nat_inout_def (
    inside_local   TEXT COLLATE NOCASE DEFAULT 'UA',
    inside_global  TEXT COLLATE NOCASE DEFAULT 'UA',
    in_gl_rprot    TEXT COLLATE NOCASE DEFAULT 'd',
    outside_local  TEXT COLLATE NOCASE DEFAULT 'UA',
    outside_global TEXT COLLATE NOCASE DEFAULT 'UA',
    out_gl_rprot   TEXT COLLATE NOCASE DEFAULT 'd',
    ref            INTEGER,
    accesslist_num INTEGER DEFAULT -1
);

--------------------------------------------------------------------------
-- Frame relay: frame_device joined with frame_ip on dev_no = ref, frame_ip
-- joined with frame_map on index = ref
--------------------------------------------------------------------------

CREATE TABLE frame_ip ("index" INTEGER, int_name TEXT COLLATE NOCASE, ref INTEGER);
CREATE TABLE frame_ip_def ("index" INTEGER, int_name TEXT COLLATE NOCASE, ref INTEGER);
-- The DLCIs of one port, read by a console line that changes its link.
CREATE INDEX frame_ip_by_ref ON frame_ip (ref);
CREATE INDEX frame_ip_def_by_ref ON frame_ip_def (ref);

-- One row per sub-interface, or per frame-relay map made on the physical
-- interface itself (subint_num "NA"). subint_num is text so that both a
-- typed number and "NA" fit; "1" still equals a bound 1. map_id is carried
-- in lab files and read by nothing; rows the program adds leave it null.
-- The map fields a sub-interface without a map does not use hold "NA";
-- the interface settings start "Not Set"; shutdown is 1 up, 0 shut down.
CREATE TABLE frame_map (
    map_id        INTEGER,
    subint_num    TEXT COLLATE NOCASE,
    subint_ip     TEXT COLLATE NOCASE DEFAULT 'UA',
    subint_mask   TEXT COLLATE NOCASE DEFAULT 'UA',
    protocol_name TEXT COLLATE NOCASE DEFAULT 'NA',
    dest_ipadd    TEXT COLLATE NOCASE DEFAULT 'NA',
    dlci_num      INTEGER,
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
    dlci_num      INTEGER,
    broadcast     INTEGER DEFAULT 0,
    frame_type    TEXT COLLATE NOCASE DEFAULT 'Not Set',
    ref           INTEGER,
    shutdown      INTEGER DEFAULT 1,
    description   TEXT COLLATE NOCASE DEFAULT 'Not Set',
    encap_short   TEXT COLLATE NOCASE DEFAULT 'Not Set'
);
CREATE INDEX frame_map_by_ref ON frame_map (ref);
CREATE INDEX frame_map_def_by_ref ON frame_map_def (ref);

--------------------------------------------------------------------------
-- Interface detail: int_device joined with int_det on index = ref
--------------------------------------------------------------------------

CREATE TABLE int_device ("index" INTEGER, dev_name TEXT COLLATE NOCASE);
CREATE TABLE int_device_def ("index" INTEGER, dev_name TEXT COLLATE NOCASE);
-- A console line finds a port's details by its device's name, and the
-- device of a detail it changed by its number.
CREATE INDEX int_device_by_name ON int_device (dev_name);
CREATE INDEX int_device_by_index ON int_device ("index");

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
-- A device's interface rows are found, and a load removes a switch's or a
-- host's, by its number.
CREATE INDEX int_det_by_ref ON int_det (ref);
CREATE INDEX int_det_def_by_ref ON int_det_def (ref);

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
CREATE TABLE tblsublabcmds10 (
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
CREATE INDEX tblsublabcmds10_ref ON tblsublabcmds10 (ref);

-- The placeholder tokens the argument check accepts; token is the token as
-- the command tree writes it (such as "<A.B.C.D>") and is compared with
-- its case, so "<word>" is no "<WORD>".
CREATE TABLE tblevalsyntax ("index" INTEGER PRIMARY KEY, token TEXT);

-- The privileged-mode commands a "do" line may name, per device type.
CREATE TABLE prevmodecmds (command TEXT COLLATE NOCASE, devindex INTEGER);

--------------------------------------------------------------------------
-- Per-interface and per-device tables rebuilt at every lab load (one
-- table serves both table sets)
--------------------------------------------------------------------------

-- IPv6 state of every interface. subnet_mask is the prefix length as
-- typed; ipv6_enable and int_status are flags.
CREATE TABLE IPV_Info (
    ref              INTEGER,
    int_name         TEXT COLLATE NOCASE,
    int_index        INTEGER DEFAULT 0,
    ip_fulladd       TEXT COLLATE NOCASE DEFAULT 'UA',
    ip_entadd        TEXT COLLATE NOCASE DEFAULT 'UA',
    subnet_mask      TEXT COLLATE NOCASE DEFAULT 'UA',
    interface_id     TEXT COLLATE NOCASE DEFAULT 'UA',
    link_localaddr   TEXT COLLATE NOCASE DEFAULT 'UA',
    ipv6_enable      INTEGER DEFAULT 0,
    nw_protocol      TEXT COLLATE NOCASE DEFAULT 'd',
    next_hopip       TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hopmask     TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_dev     TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname TEXT COLLATE NOCASE DEFAULT 'UA',
    int_status       INTEGER DEFAULT 0
);

-- Router DHCP: the pool a server interface hands out and the lease a
-- client interface took. dhcp_type is "server" once the device runs the
-- service; lease is in whole days, 0 shown as one day. Read it by column
-- name: the lab file order puts the link columns first.
CREATE TABLE dhcp_info_tbl (
    ref               INTEGER,
    int_name          TEXT COLLATE NOCASE,
    next_hop_dev      TEXT COLLATE NOCASE DEFAULT 'UA',
    next_hop_intname  TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcp_type         TEXT COLLATE NOCASE DEFAULT 'UA',
    pool_name         TEXT COLLATE NOCASE DEFAULT 'UA',
    ip_add_range      TEXT COLLATE NOCASE DEFAULT 'UA',
    mask_add          TEXT COLLATE NOCASE DEFAULT 'UA',
    dns_serv_addr     TEXT COLLATE NOCASE DEFAULT 'UA',
    default_gate_addr TEXT COLLATE NOCASE DEFAULT 'UA',
    domain_name       TEXT COLLATE NOCASE DEFAULT 'UA',
    lease             INTEGER DEFAULT 0,
    ip_add            TEXT COLLATE NOCASE DEFAULT 'UA',
    mac_addr          TEXT COLLATE NOCASE DEFAULT 'UA'
);
-- Every interface has a row; after each console line the few that await a
-- lease or hold one are asked for, which these find without reading the rest.
CREATE INDEX dhcp_info_awaiting ON dhcp_info_tbl (mac_addr COLLATE BINARY);
CREATE INDEX dhcp_info_leased ON dhcp_info_tbl (ref) WHERE ip_add <> 'UA';

--------------------------------------------------------------------------
-- Interfaces and addressing
--------------------------------------------------------------------------

-- One row per address given to an interface, with its MAC address.
CREATE TABLE ARP (
    int_name TEXT COLLATE NOCASE,
    ip_addr  TEXT COLLATE NOCASE,
    mac_addr TEXT COLLATE NOCASE,
    ref      INTEGER
);

-- Gateway address (a router Ethernet interface) and an address on its LAN.
CREATE TABLE eth_iplist (master_ip TEXT COLLATE NOCASE, sub_ip TEXT COLLATE NOCASE);

-- A device reached through a switch or link, and the router interface
-- that serves it.
CREATE TABLE sw_riplist (
    sub_dev  TEXT COLLATE NOCASE,
    mast_ip  TEXT COLLATE NOCASE,
    mast_int TEXT COLLATE NOCASE,
    mast_dev TEXT COLLATE NOCASE
);

--------------------------------------------------------------------------
-- Switching
--------------------------------------------------------------------------

CREATE TABLE vlan_info (vlan_num INTEGER, vlan_name TEXT COLLATE NOCASE, ref_dev INTEGER);

-- The switch MAC address table; type is "static" for entries made by a
-- command.
CREATE TABLE mac_addr (
    vla_num  INTEGER,
    mac_addr TEXT COLLATE NOCASE,
    type     TEXT COLLATE NOCASE,
    ports    TEXT COLLATE NOCASE
);

-- Sticky secure MAC addresses per port word (such as 0/3).
CREATE TABLE port_security (port TEXT COLLATE NOCASE, mac_addr TEXT COLLATE NOCASE);

-- The base MAC address of each switch.
CREATE TABLE switch_macaddr (dev_name TEXT COLLATE NOCASE, mac_addr TEXT COLLATE NOCASE);

-- Spanning-tree bridge settings of VLAN 1. A new row starts with the
-- settings of a switch that has none configured: priority 32768, port
-- priority 128, no root, and 0 in the timers, which the views show as
-- their defaults.
CREATE TABLE stp_info (
    devnum            INTEGER,
    devname           TEXT COLLATE NOCASE,
    sp_endis          BOOLEAN DEFAULT 0,
    root_switch       INTEGER DEFAULT 0,
    switch_priority   INTEGER DEFAULT 32768,
    hello_time        INTEGER DEFAULT 0,
    forward_time      INTEGER DEFAULT 0,
    max_age           INTEGER DEFAULT 0,
    vlan_cost         INTEGER DEFAULT 0,
    vlan_portpriority INTEGER DEFAULT 128,
    diameter          INTEGER DEFAULT 0
);

-- Ports named in a configuration command; a new port has priority 128 and
-- the cost of a Fast Ethernet link, 19.
CREATE TABLE stp_portinfo (
    devnum        INTEGER,
    devname       TEXT COLLATE NOCASE,
    ports         TEXT COLLATE NOCASE,
    port_priority INTEGER DEFAULT 128,
    port_cost     INTEGER DEFAULT 19
);

-- Scratch tables of the root election, rebuilt by every view that needs
-- them.
CREATE TABLE temptbl (
    int_name         TEXT COLLATE NOCASE,
    next_hop_devname TEXT COLLATE NOCASE,
    next_hop_intname TEXT COLLATE NOCASE,
    ref              INTEGER
);
CREATE TABLE tempstp (
    rootswitch INTEGER DEFAULT 0,
    devname    TEXT COLLATE NOCASE,
    ports      TEXT COLLATE NOCASE,
    desport    INTEGER DEFAULT 0,
    rootport   INTEGER DEFAULT 0
);

--------------------------------------------------------------------------
-- Access lists and NAT
--------------------------------------------------------------------------

-- Standard lists 1-99; ref_devce is the router's dev_no.
CREATE TABLE access_list (
    accesslist_num INTEGER,
    ip             TEXT COLLATE NOCASE,
    wildcard_mask  TEXT COLLATE NOCASE,
    deny           BOOLEAN DEFAULT 0,
    ref_devce      INTEGER
);

-- Extended lists 100-199. Port operators are "eq", "lt", "gt" or "neq",
-- "UA" when none; ports are 0 when none.
CREATE TABLE Ext_Aclist (
    acl_num    INTEGER,
    acl_pmt    BOOLEAN DEFAULT 0,
    acl_deny   BOOLEAN DEFAULT 0,
    prot_type  TEXT COLLATE NOCASE,
    saddr      TEXT COLLATE NOCASE,
    swcmask    TEXT COLLATE NOCASE,
    soptr      TEXT COLLATE NOCASE DEFAULT 'UA',
    sportno    INTEGER DEFAULT 0,
    daddr      TEXT COLLATE NOCASE,
    dwcmask    TEXT COLLATE NOCASE,
    doptr      TEXT COLLATE NOCASE DEFAULT 'UA',
    dportno    INTEGER DEFAULT 0,
    ref_device INTEGER
);

-- Named extended lists of a router, the lines entered under them (acl_name:
-- the list they belong to), and the named lists applied to an interface of
-- the router inbound and outbound ("UA" for none), as in_acl_num and
-- out_acl_num do for numbered lists.
CREATE TABLE Namd_Aclist (
    acl_name     TEXT COLLATE NOCASE,
    ref_dev      INTEGER
);
CREATE TABLE Namd_Aclist_Group (
    ref_dev      INTEGER,
    intname      TEXT COLLATE NOCASE,
    in_acl_name  TEXT COLLATE NOCASE DEFAULT 'UA',
    out_acl_name TEXT COLLATE NOCASE DEFAULT 'UA'
);
CREATE TABLE Namd_Aclist_Det (
    acl_pmt   BOOLEAN DEFAULT 0,
    acl_deny  BOOLEAN DEFAULT 0,
    prot_type TEXT COLLATE NOCASE,
    saddr     TEXT COLLATE NOCASE,
    swcmask   TEXT COLLATE NOCASE,
    soptr     TEXT COLLATE NOCASE DEFAULT 'UA',
    sportno   INTEGER DEFAULT 0,
    daddr     TEXT COLLATE NOCASE,
    dwcmask   TEXT COLLATE NOCASE,
    doptr     TEXT COLLATE NOCASE DEFAULT 'UA',
    dportno   INTEGER DEFAULT 0,
    ref_dev   INTEGER,
    acl_name  TEXT COLLATE NOCASE
);

-- Port names of the extended lists (Prot_name in capitals).
CREATE TABLE Protocols (Prot_name TEXT COLLATE NOCASE, Prot_num INTEGER);

-- Which commands a protocol keyword of a list entry covers: trans_prot as
-- entries store it, test_cmd the command's first word ("ping", "telnet",
-- "traceroute"). "index" numbers the rows.
CREATE TABLE Protocol_match ("index" INTEGER, trans_prot TEXT COLLATE NOCASE, test_cmd TEXT COLLATE NOCASE);

-- Address pools of dynamic NAT; accesslist_num -1 until a list is bound.
-- overload is 1 when the list's hosts share the pool's first address
-- instead of taking one address each. The column comes last so that lab
-- files without it still load.
CREATE TABLE nat_pool (
    pool_name      TEXT COLLATE NOCASE,
    beg_in_global  TEXT COLLATE NOCASE DEFAULT 'UA',
    end_in_global  TEXT COLLATE NOCASE DEFAULT 'UA',
    subnet_mask    TEXT COLLATE NOCASE DEFAULT 'UA',
    accesslist_num INTEGER DEFAULT -1,
    glob_port      TEXT COLLATE NOCASE DEFAULT 'd',
    dev_ref        INTEGER,
    overload       INTEGER DEFAULT 0
);

-- The traffic a translating router has translated, one row per
-- conversation in the order they began: the router (ref, its dev_no), the
-- command's protocol ("icmp" or "tcp"), the inside host's own address, the
-- outside address, and from_outside 1 when the outside host began it (a
-- published inside host). Emptied at every lab load and reset; never saved,
-- as a router loses its translations when it restarts.
CREATE TABLE nat_traffic (
    ref          INTEGER,
    protocol     TEXT,
    inside_local TEXT,
    outside      TEXT,
    from_outside INTEGER
);

--------------------------------------------------------------------------
-- Routing protocols (one table serves both table sets)
--------------------------------------------------------------------------

CREATE TABLE eigrp_asnum (dev_no INTEGER, As_Num INTEGER);

CREATE TABLE staticroutedet (
    dest_ipadd    TEXT COLLATE NOCASE,
    dest_mask     TEXT COLLATE NOCASE,
    nexthop_ipadd TEXT COLLATE NOCASE,
    refdev        INTEGER
);

-- One row per recorded redistribution: the target process (r, e, o) and
-- exactly one source flag set.
CREATE TABLE redist_tbl (
    nw_protocol   TEXT COLLATE NOCASE,
    eigrptorip    BOOLEAN DEFAULT 0,
    ospftorip     BOOLEAN DEFAULT 0,
    statictorip   BOOLEAN DEFAULT 0,
    riptoeigrp    BOOLEAN DEFAULT 0,
    ospftoeigrp   BOOLEAN DEFAULT 0,
    statictoeigrp BOOLEAN DEFAULT 0,
    riptoospf     BOOLEAN DEFAULT 0,
    eigrptoospf   BOOLEAN DEFAULT 0,
    statictoospf  BOOLEAN DEFAULT 0,
    ref           INTEGER
);

-- BGP neighbour statements and peer groups; shutdown is a flag.
CREATE TABLE bgp_negtbl (
    neg_ip       TEXT COLLATE NOCASE,
    neg_asnum    INTEGER DEFAULT 0,
    neg_pass     TEXT,
    neg_conn     BOOLEAN DEFAULT 0,
    weight       INTEGER DEFAULT 0,
    shutdown     INTEGER DEFAULT 0,
    peer_grpname TEXT COLLATE NOCASE,
    ref          INTEGER
);

-- One row per route-map command; the match and set clauses fill the
-- value columns, which start empty.
CREATE TABLE rout_map_tbl (
    routmap_name     TEXT COLLATE NOCASE,
    nexthop_ipadd    TEXT COLLATE NOCASE DEFAULT '',
    int_name         TEXT COLLATE NOCASE DEFAULT '',
    acclist_num      INTEGER,
    metric           INTEGER,
    intname_set      TEXT COLLATE NOCASE DEFAULT '',
    nexthop_ipaddset TEXT COLLATE NOCASE DEFAULT '',
    metric_set       TEXT COLLATE NOCASE DEFAULT '',
    weight_set       TEXT COLLATE NOCASE DEFAULT '',
    localpref_set    TEXT COLLATE NOCASE DEFAULT '',
    ref              INTEGER,
    permit           BOOLEAN DEFAULT 0,
    seq_num          INTEGER
);

--------------------------------------------------------------------------
-- IPv6 routing protocols
--------------------------------------------------------------------------

CREATE TABLE IPV6_rip_info (int_name TEXT COLLATE NOCASE, rip_name TEXT COLLATE NOCASE, ref INTEGER);

-- Timers in seconds as typed with "timers"; a process starts with the
-- router's defaults (16 paths, 30/180/0/120 seconds).
CREATE TABLE IPV6_riprouter_info (
    maximum_path       INTEGER DEFAULT 16,
    update_timer       INTEGER DEFAULT 30,
    time_outs          INTEGER DEFAULT 180,
    hold_down          INTEGER DEFAULT 0,
    garbage_collection INTEGER DEFAULT 120,
    rip_name           TEXT COLLATE NOCASE,
    ref                INTEGER
);

CREATE TABLE IPV6_OSPF_Info (
    int_name     TEXT COLLATE NOCASE,
    int_area_num INTEGER,
    proc_id      INTEGER,
    router_id    TEXT COLLATE NOCASE DEFAULT 'UA',
    ref          INTEGER
);

-- shut_down is 1 once "no shutdown" started the process.
CREATE TABLE IPV6_eigrp_info (
    int_name  TEXT COLLATE NOCASE,
    eigrp_num INTEGER,
    router_id TEXT COLLATE NOCASE DEFAULT 'UA',
    shut_down INTEGER DEFAULT 0,
    ref       INTEGER
);

--------------------------------------------------------------------------
-- Hosts, the access point and the DHCP server (settings of their dialogs;
-- "UA" is a value not set)
--------------------------------------------------------------------------

-- interfacetype: "Ethernet0" for a PC, "Wireless0" for a wireless PC,
-- empty for a work station.
CREATE TABLE pcipv4prop (
    interfacetype TEXT COLLATE NOCASE,
    hostname      TEXT COLLATE NOCASE,
    ipadd         TEXT COLLATE NOCASE DEFAULT 'UA',
    maskadd       TEXT COLLATE NOCASE DEFAULT 'UA',
    defgateway    TEXT COLLATE NOCASE DEFAULT 'UA',
    pref_dns      TEXT COLLATE NOCASE DEFAULT 'UA',
    alt_dns       TEXT COLLATE NOCASE DEFAULT 'UA',
    ipautomatic   BOOLEAN DEFAULT 0,
    dnsautomatic  BOOLEAN DEFAULT 0,
    macaddr       TEXT COLLATE NOCASE DEFAULT 'UA'
);

-- Network names and passwords keep their case: a wireless PC associates
-- only with exactly the access point's name and key.
CREATE TABLE pcwirelessconf (
    interfacetype TEXT COLLATE NOCASE,
    hostname      TEXT COLLATE NOCASE,
    netname       TEXT DEFAULT 'UA',
    nettype       TEXT COLLATE NOCASE,
    password      TEXT DEFAULT 'UA',
    encrtype      TEXT COLLATE NOCASE
);

CREATE TABLE accpoint_setup_autoconfdhcp (
    localip_add      TEXT COLLATE NOCASE DEFAULT 'UA',
    local_subnetmask TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcp_startadd    TEXT COLLATE NOCASE DEFAULT 'UA',
    max_dhcpusers    INTEGER DEFAULT 0,
    client_leasetime INTEGER DEFAULT 0,
    staticdns1       TEXT COLLATE NOCASE DEFAULT 'UA',
    staticdns2       TEXT COLLATE NOCASE DEFAULT 'UA',
    hostname         TEXT COLLATE NOCASE,
    interfacetype    TEXT COLLATE NOCASE DEFAULT 'FastEthernet0',
    dhcpmacadd       TEXT COLLATE NOCASE DEFAULT 'UA',
    router_macadd    TEXT COLLATE NOCASE DEFAULT 'UA',
    router_name      TEXT COLLATE NOCASE DEFAULT 'UA',
    host_name        TEXT COLLATE NOCASE DEFAULT 'UA',
    domain_name      TEXT COLLATE NOCASE DEFAULT 'UA'
);

-- The Internet side, then the columns of accpoint_setup_autoconfdhcp.
CREATE TABLE accpoint_setup_staticip (
    internet_ipadd   TEXT COLLATE NOCASE DEFAULT 'UA',
    subnetmask       TEXT COLLATE NOCASE DEFAULT 'UA',
    def_gateway      TEXT COLLATE NOCASE DEFAULT 'UA',
    localip_add      TEXT COLLATE NOCASE DEFAULT 'UA',
    local_subnetmask TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcp_startadd    TEXT COLLATE NOCASE DEFAULT 'UA',
    max_dhcpusers    INTEGER DEFAULT 0,
    client_leasetime INTEGER DEFAULT 0,
    staticdns1       TEXT COLLATE NOCASE DEFAULT 'UA',
    staticdns2       TEXT COLLATE NOCASE DEFAULT 'UA',
    hostname         TEXT COLLATE NOCASE,
    interfacetype    TEXT COLLATE NOCASE DEFAULT 'FastEthernet0',
    dhcpmacadd       TEXT COLLATE NOCASE DEFAULT 'UA',
    router_macadd    TEXT COLLATE NOCASE DEFAULT 'UA',
    router_name      TEXT COLLATE NOCASE DEFAULT 'UA',
    host_name        TEXT COLLATE NOCASE DEFAULT 'UA',
    domain_name      TEXT COLLATE NOCASE DEFAULT 'UA'
);

-- The network name and key keep their case (see pcwirelessconf).
CREATE TABLE accpoint_wireless (
    wireless_conf      TEXT COLLATE NOCASE,
    wireless_netmode   TEXT COLLATE NOCASE,
    wireless_netname   TEXT,
    wireless_channel   TEXT COLLATE NOCASE,
    wireless_broadcast TEXT COLLATE NOCASE,
    wireless_secmode   TEXT COLLATE NOCASE,
    wireless_macfilter TEXT COLLATE NOCASE,
    hostname           TEXT COLLATE NOCASE,
    wireless_secpass   TEXT DEFAULT 'UA'
);

-- The server's own address, its DHCP scope and its administrator login.
-- The password keeps its case: the login compares it exactly.
CREATE TABLE dhcpserver_tbl (
    servipadd        TEXT COLLATE NOCASE DEFAULT 'UA',
    servsubnetmask   TEXT COLLATE NOCASE DEFAULT 'UA',
    serverdefgateway TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcpstartadd     TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcpendadd       TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcpsubnetmask   TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcpdefgateway   TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcpdns1add      TEXT COLLATE NOCASE DEFAULT 'UA',
    dhcpdns2add      TEXT COLLATE NOCASE DEFAULT 'UA',
    hostname         TEXT COLLATE NOCASE,
    macaddr          TEXT COLLATE NOCASE DEFAULT 'UA',
    servuname        TEXT COLLATE NOCASE DEFAULT 'UA',
    servpass         TEXT DEFAULT 'UA'
);

--------------------------------------------------------------------------
-- Diagram
--------------------------------------------------------------------------

-- The cable end of a device's interface: conn_type begins with "DTE" or
-- "DCE" and may carry the cable kind after a colon.
CREATE TABLE dev_conntype (dev_name TEXT COLLATE NOCASE, int_type TEXT COLLATE NOCASE, conn_type TEXT COLLATE NOCASE);
CREATE INDEX dev_conntype_by_name ON dev_conntype (dev_name);

-- Devices on the lab picture or the designer's canvas: top-left corner of
-- the icon in pixels; ref is the model's index in devicetemplate.
-- dev_index numbers the devices in the order they were made.
CREATE TABLE devicenames (
    dev_index INTEGER PRIMARY KEY,
    hostname  TEXT COLLATE NOCASE,
    xpos      INTEGER,
    ypos      INTEGER,
    ref       INTEGER
);

--------------------------------------------------------------------------
-- Designer
--------------------------------------------------------------------------

-- One row per interface of a designed device. label_x and label_y may
-- hold a half pixel; label_x 0 means no label.
CREATE TABLE ip (
    interfacetype TEXT COLLATE NOCASE,
    ipadd         TEXT COLLATE NOCASE DEFAULT '',
    maskadd       TEXT COLLATE NOCASE DEFAULT '',
    hostname      TEXT COLLATE NOCASE,
    connected     BOOLEAN DEFAULT 0,
    todevice      TEXT COLLATE NOCASE DEFAULT '',
    tointerface   TEXT COLLATE NOCASE DEFAULT '',
    lineno        INTEGER DEFAULT 0,
    int_category  TEXT COLLATE NOCASE,
    label_x       REAL DEFAULT 0,
    label_y       REAL DEFAULT 0,
    "index"       INTEGER,
    conn_type     TEXT COLLATE NOCASE DEFAULT 'UA'
);

-- One row per end of a frame-relay sub-interface link; ref is the ip row
-- of the physical interface, index a number the database assigns.
CREATE TABLE sub_int_det (
    sun_int_num    INTEGER,
    todevice       TEXT COLLATE NOCASE,
    tointerface    TEXT COLLATE NOCASE,
    lineno         INTEGER DEFAULT 0,
    label_x        REAL DEFAULT 0,
    label_y        REAL DEFAULT 0,
    ref            INTEGER,
    "index"        INTEGER PRIMARY KEY,
    to_sub_int_num INTEGER
);

-- The configuration variables of the designed devices, built anew by every
-- export (one long-text column per device is added then).
CREATE TABLE configdata (Config_Variable TEXT COLLATE NOCASE, "default" TEXT COLLATE NOCASE);

-- The device catalogue.
CREATE TABLE devicetemplate ("index" INTEGER PRIMARY KEY, device TEXT COLLATE NOCASE);
-- device_name is a readable name of the model.
CREATE TABLE device_models (
    "index"      INTEGER PRIMARY KEY,
    device_name  TEXT COLLATE NOCASE,
    device_model TEXT COLLATE NOCASE,
    configure    BOOLEAN DEFAULT 0
);
-- slot_number is "default_slot" for the built-in interfaces.
CREATE TABLE slot_info ("index" INTEGER PRIMARY KEY, ref INTEGER, slot_number TEXT COLLATE NOCASE);
CREATE TABLE interface_info (ref INTEGER, interface_type TEXT COLLATE NOCASE, interface_num TEXT COLLATE NOCASE);
