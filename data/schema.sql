-- Every table of the lab database. Filled in by the schema work.
CREATE TABLE config_template (Config_Variable TEXT COLLATE NOCASE, "default" TEXT);
