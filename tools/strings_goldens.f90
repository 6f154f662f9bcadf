! strings_goldens.f90: what gfortran writes and reads for the strings library's numbers as
! text and its array records; the tables and files the library is tested against.
!
! Run by tools/gen_strings_goldens.sh with the output folder as its argument; writes
!   number_write_goldens.tsv  kind, value, text written (between '|'): I1, I6, I8, I12,
!                             G16.6, E13.5 and list-directed into a 32-character text
!   number_read_goldens.tsv   form, text, 0/1 (read failed), value read (es25.17 / i12)
!   records_gfortran.bin      unformatted records of every type, in the order of the test
!   records_gfortran.txt      the same records free-form (list-directed) and as texts
program strings_goldens
  implicit none
  character(len=256) :: dir
  integer, parameter :: ni = 40, nr = 40
  integer :: ivals(ni)
  double precision :: rvals(nr)
  character(len=32) :: t32
  character(len=40) :: rtexts(44), itexts(42)
  integer :: k, ios, iv
  double precision :: dv
  character(len=24) :: b24
  character(len=8) :: b8
  character(len=32) :: b32
  character(len=1), parameter :: tab = achar(9)

  call get_command_argument(1, dir)
  ivals = [0, 1, -1, 7, 9, 10, -7, 42, 99, 100, 999, -999, 1000, 12345, 99999, 100000, 999999, &
           1000000, 1234567, -123456, 9999999, 10000000, 12345678, 99999999, 100000000, -9999999, &
           -10000000, -99999999, 123456789, 2147483647, -2147483647, -2147483647-1, 5, 55, 555, &
           -5, -55, 31, 65535, -65536]
  rvals = [0d0, 1d0, -1d0, 1.5d0, 0.1d0, 0.099999d0, 0.0999999999d0, 0.1d0 - 1d-17, 0.9999995d0, 9.9999995d0, &
           99999.95d0, 999999.4d0, 999999.5d0, 1d6, 1234567.89d0, -1234567.89d0, 3.14159265358979d0, &
           -2.5d0, 1d-5, 1.23456789d-10, 6.02214076d23, -1.602176634d-19, 1d100, 1d-100, 1d300, &
           -1d-300, 0.5d0, 0.05d0, 0.125d0, 100d0, 12.5d0, 2d0/3d0, -2d0/3d0, 1d0/7d0, 123.456d0, &
           -0.000123456d0, 9.99999949d0, 0.99999949d0, 4.9406564584124654d-324, 1.7976931348623157d308]

  open(10, file=trim(dir)//'/number_write_goldens.tsv', status='replace')
  write(10, '(a)') '# What gfortran writes; made by tools/gen_strings_goldens.sh, do not edit.'
  write(10, '(a)') '# kind, value as written by es25.17 or i12, the text between two bars.'
  do k = 1, ni
    call wi('i1', ivals(k), '(i1)')
    call wi('i6', ivals(k), '(i6)')
    call wi('i8', ivals(k), '(i8)')
    call wi('i12', ivals(k), '(i12)')
    t32 = ' '
    write(t32, *) ivals(k)
    write(10, '(a,a,i12,a,a,a,a)') 'list', tab, ivals(k), tab, '|', t32, '|'
  end do
  do k = 1, nr
    call wr('g16.6', rvals(k), '(g16.6)')
    call wr('e13.5', rvals(k), '(e13.5)')
    t32 = ' '
    write(t32, *, iostat=ios) rvals(k)
    if (ios /= 0) t32 = ' '
    write(10, '(a,a,es25.17e3,a,a,a,a)') 'rlist', tab, rvals(k), tab, '|', t32, '|'
  end do
  close(10)

  ! Texts read: each no longer than its form, given trimmed (the readers pass the trimmed text).
  rtexts = [character(len=40) :: '2.5', '0.125', '-1.5', '+3.25', '.5', '5.', '-.75', '1.0e3', '1.0E-3', &
            '1.5d2', '1.5D-2', '1.5e+300', '2.5e', '-0.0', '123456789.123', '1.23456789012345678901', &
            '0.1', '3.14159265358979', '1 2.5', '1.5 e2', '1.5-3', '1.5+3', '.', '-.', '1.2.3', 'abc.', &
            '2.5x', '1.e', 'e5.', '7.0000000000000000001', '99999999999999999999.0', '1.0e-310', '4.9e-324', &
            '1.7976931348623157e308', '+.5e1', '-5.e-1', '0.000000000001', '12345678.9', '1.5q2', '1..5', &
            '--1.5', '1.5e2.0', '6.02214076e23', '2.5,']
  itexts = [character(len=40) :: '0', '1', '-1', '+7', '42', '12345678', '-1234567', '99999999', '1.5', '12.', &
            'abc', '1 2', '-', '+', '1e3', '12a', ' ', '007', '-0', '1,2', '2147483647', '-2147483648', &
            '2147483648', '-2147483649', '99999999999', '123456789012', '+0', '1-2', '1+', '5 ', ' 5', &
            '00000000', '9', '-9999999', '+9999999', '12345', '1d2', 'x', '.', '1234567', '-12345678', '10']

  open(11, file=trim(dir)//'/number_read_goldens.tsv', status='replace')
  write(11, '(a)') '# What gfortran reads; made by tools/gen_strings_goldens.sh, do not edit.'
  write(11, '(a)') '# form, text, 1 when the read failed, the value read (es25.17 for reals, i12 for integers).'
  do k = 1, size(rtexts)
    if (len_trim(rtexts(k)) > 24) cycle
    b24 = rtexts(k)
    dv = 0
    read(b24, '(g24.12)', iostat=ios) dv
    if (ios /= 0) dv = 0
    write(11, '(a,a,a,a,i1,a,es25.17e3)') 'g24.12', tab, trim(rtexts(k)), tab, merge(1, 0, ios /= 0), tab, dv
  end do
  do k = 1, size(itexts)
    if (len_trim(itexts(k)) <= 8) then
      b8 = itexts(k)
      iv = 0
      read(b8, '(i8)', iostat=ios) iv
      if (ios /= 0) iv = 0
      write(11, '(a,a,a,a,i1,a,i12)') 'i8', tab, trim(itexts(k)), tab, merge(1, 0, ios /= 0), tab, iv
    end if
    b32 = itexts(k)
    iv = 0
    read(b32, '(i32)', iostat=ios) iv
    if (ios /= 0) iv = 0
    write(11, '(a,a,a,a,i1,a,i12)') 'i32', tab, trim(itexts(k)), tab, merge(1, 0, ios /= 0), tab, iv
  end do
  close(11)

  call records(trim(dir)//'/records_gfortran.bin', 'unformatted')
  call records(trim(dir)//'/records_gfortran.txt', 'formatted')

contains

  subroutine wi(kind, v, f)
    character(len=*), intent(in) :: kind, f
    integer, intent(in) :: v
    character(len=64) :: t
    t = ' '
    write(t, f) v
    write(10, '(a,a,i12,a,a,a,a)') kind, tab, v, tab, '|', t(1:width(f)), '|'
  end subroutine

  subroutine wr(kind, v, f)
    character(len=*), intent(in) :: kind, f
    double precision, intent(in) :: v
    character(len=64) :: t
    t = ' '
    write(t, f) v
    write(10, '(a,a,es25.17e3,a,a,a,a)') kind, tab, v, tab, '|', t(1:width(f)), '|'
  end subroutine

  ! The width w of a format '(xw...)'.
  integer function width(f)
    character(len=*), intent(in) :: f
    integer :: i, j
    i = 3
    j = i
    do while (j <= len(f))
      if (f(j:j) < '0' .or. f(j:j) > '9') exit
      j = j + 1
    end do
    read(f(i:j-1), *) width
  end function

  ! The records of the test, in its order: logical, integer and real arrays one value a
  ! record, single values, texts at full length and trimmed, and one record of three integers.
  subroutine records(name, form)
    character(len=*), intent(in) :: name, form
    logical :: la(3) = [.true., .false., .true.]
    integer :: ia(3) = [1, -2, 2147483647]
    double precision :: ra(3) = [1.5d0, -2.25d-300, 1d300]
    character(len=5) :: ta(2) = ['abc  ', 'de   ']
    integer :: k
    if (form == 'unformatted') then
      open(12, file=name, form='unformatted', access='sequential', status='replace')
      do k = 1, 3
        write(12) la(k)
      end do
      do k = 1, 3
        write(12) ia(k)
      end do
      do k = 1, 3
        write(12) ra(k)
      end do
      write(12) 0.1
      write(12) 42
      write(12) .true.
      write(12) 3.14159265358979d0
      do k = 1, 2
        write(12) ta(k)
      end do
      do k = 1, 2
        write(12) trim(ta(k))
      end do
      write(12) 7, 8, 9
    else
      open(12, file=name, form='formatted', access='sequential', status='replace')
      do k = 1, 3
        write(12, *) la(k)
      end do
      do k = 1, 3
        write(12, *) ia(k)
      end do
      do k = 1, 3
        write(12, *) ra(k)
      end do
      do k = 1, 2
        write(12, '(a)') trim(ta(k))
      end do
      write(12, *) 7, 8, 9
    end if
    close(12)
  end subroutine

end program
