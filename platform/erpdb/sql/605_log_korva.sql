-- The audit log takes its user and time from the server, never from the caller.
CREATE OR REPLACE FUNCTION korva.carimba_log_korva() RETURNS trigger
    LANGUAGE plpgsql
AS $$
BEGIN
    NEW.usuario := session_user;
    NEW.data := korva.sysdate();
    RETURN NEW;
END
$$;

CREATE TRIGGER carimba_log_korva BEFORE INSERT ON korva.log_korva
    FOR EACH ROW EXECUTE FUNCTION korva.carimba_log_korva();
